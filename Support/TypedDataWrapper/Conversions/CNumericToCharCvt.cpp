#include "Support/TypedDataWrapper/Conversions/CNumericToCharCvt.h"

#include <cstring>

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

namespace {

// The longest text a structure gives (39 digits and 128 zeros, or a point and 127 digits, with sign
// and leading zero) is 168 characters; the target is asked for this much before the text is known.
constexpr uint32_t TEXT_ROOM = 193;

}  // namespace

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
    if constexpr (!IsAsciiTarget) {
        return WriteNarrowTextToSqlData(text.GetText(), text.GetLength(), io_target) ? CreateNoRoom()
                                                                                     : nullptr;
    }
    const uint32_t length = static_cast<uint32_t>(text.GetLength());
    io_target.SetLength(TEXT_ROOM);
    if (io_target.GetLength() < length + 1) {
        return CreateNoRoom();
    }
    uint8_t* bytes = static_cast<uint8_t*>(io_target.GetBuffer());
    std::memcpy(bytes, text.GetText(), length);
    bytes[length] = 0;
    io_target.SetFullLength(length);
    io_target.SetLength(length + 1);
    return nullptr;
}

template class CNumericToCharCvt<true>;
template class CNumericToCharCvt<false>;

}  // namespace Orvex::Support
