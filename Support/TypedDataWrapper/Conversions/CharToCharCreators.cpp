#include "Support/TypedDataWrapper/Conversions/CharToCharCreators.h"

#include "Support/TypedDataWrapper/Conversions/CharToCharCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharTranscodeCvt.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {
namespace {

template <class Interface>
AutoPtr<Interface> MakeCopyOrTranscode(EncodingType in_source, EncodingType in_target) {
    if (in_source == in_target) {
        return AutoPtr<Interface>(new CharToCharCopyCvt());
    }
    return AutoPtr<Interface>(new CharToCharTranscodeCvt());
}

}  // namespace

AutoPtr<ISqlToCConverter> CreateCharToCharSqlToCConverter(const SqlTypeMetadata& in_source,
                                                          const SqlCTypeMetadata& in_target) {
    return MakeCopyOrTranscode<ISqlToCConverter>(
        in_source.GetEncoding(), CharToCharTranscodeCvt::GetTargetEncoding(in_source, in_target));
}

AutoPtr<ISqlToSqlConverter> CreateCharToCharSqlToSqlConverter(const SqlTypeMetadata& in_source,
                                                              const SqlTypeMetadata& in_target) {
    return MakeCopyOrTranscode<ISqlToSqlConverter>(in_source.GetEncoding(), in_target.GetEncoding());
}

AutoPtr<ICToSqlConverter> CreateCharToCharCToSqlConverter(const SqlCTypeMetadata& in_source,
                                                          const SqlTypeMetadata& in_target) {
    return MakeCopyOrTranscode<ICToSqlConverter>(
        CharToCharTranscodeCvt::GetSourceEncoding(in_source, in_target), in_target.GetEncoding());
}

}  // namespace Orvex::Support
