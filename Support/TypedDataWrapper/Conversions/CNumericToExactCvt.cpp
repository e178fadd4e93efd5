#include "Support/TypedDataWrapper/Conversions/CNumericToExactCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/ConvertNumericStructToExactNumeric.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> CNumericToExactCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    io_target.SetFullLength(sizeof(TDWExactNumericType));
    SQL_NUMERIC_STRUCT parameter;
    if (!ReadCValue(in_source, parameter)) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    if (io_target.GetMetadata() == nullptr) {
        return CreateNoRoom();
    }
    TDWExactNumericType value;
    AutoPtr<ConversionResult> result = ConvertNumericStructToExactNumeric(
        parameter, in_source.GetMetadata().GetScale(), value, io_target.GetMetadata());
    if (!WriteCellValue(io_target, value)) {
        return CreateNoRoom();
    }
    return result;
}

}  // namespace Orvex::Support
