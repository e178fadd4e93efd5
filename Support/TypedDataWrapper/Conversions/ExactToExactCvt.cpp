#include "Support/TypedDataWrapper/Conversions/ExactToExactCvt.h"

#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> ExactToExactCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    io_target.SetFullLength(sizeof(TDWExactNumericType));
    TDWExactNumericType value;
    if (!ReadCellValue(in_source, value) || !IsSoundExactValue(value) || io_target.GetMetadata() == nullptr) {
        return CreateNoRoom();
    }
    TDWExactNumericType fitted;
    AutoPtr<ConversionResult> result = value.FitToPrecisionAndScale(in_source.GetMetadata()->GetPrecision(),
                                                                    fitted, *io_target.GetMetadata());
    if (!WriteCellValue(io_target, fitted)) {
        return CreateNoRoom();
    }
    return result;
}

}  // namespace Orvex::Support
