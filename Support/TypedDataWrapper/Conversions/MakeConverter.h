// MakeConverter: creators for the converter tables that always make one converter class, whatever
// the two type descriptions say.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

class SqlCTypeMetadata;
class SqlTypeMetadata;

// Each has the signature of its table's creator, so &MakeSqlToCConverter<Cvt> goes straight into a
// cell; the converter is handed out as that table's interface whatever else Cvt carries.
template <class Cvt>
AutoPtr<ISqlToCConverter> MakeSqlToCConverter(const SqlTypeMetadata&, const SqlCTypeMetadata&) {
    return AutoPtr<ISqlToCConverter>(new Cvt());
}

template <class Cvt>
AutoPtr<ISqlToSqlConverter> MakeSqlToSqlConverter(const SqlTypeMetadata&, const SqlTypeMetadata&) {
    return AutoPtr<ISqlToSqlConverter>(new Cvt());
}

template <class Cvt>
AutoPtr<ICToSqlConverter> MakeCToSqlConverter(const SqlCTypeMetadata&, const SqlTypeMetadata&) {
    return AutoPtr<ICToSqlConverter>(new Cvt());
}

}  // namespace Orvex::Support
