#include "Support/TypedDataWrapper/Conversions/CNumericToCharCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/ConvertNumericStructToExactNumeric.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

template <bool IsAsciiTarget>
AutoPtr<ConversionResult> CNumericToCharCvt<IsAsciiTarget>::ConvertValue(SqlCData& in_source,
                                                                         SqlData& io_target) {
    SQL_NUMERIC_STRUCT parameter;
    if (!ReadCValue(in_source, parameter)) {
        return ConversionFrame::CreateInvalidInputLength();
    }
    TDWExactNumericType value;
    const int16_t scale = static_cast<SQLSCHAR>(parameter.scale);
    ConvertNumericStructToExactNumeric(parameter, scale, value, nullptr);
    ExactNumericText text;
    if (!text.Build(value, false, GetExactNumericLeadingZero())) {
        return CreateNoRoom();
    }
    // Both variants store the text in the cell's encoding, one byte per character where it is based
    // on ASCII.
    return WriteNarrowTextToSqlData(text.GetText(), text.GetLength(), io_target) ? CreateNoRoom() : nullptr;
}

template class CNumericToCharCvt<true>;
template class CNumericToCharCvt<false>;

}  // namespace Orvex::Support
