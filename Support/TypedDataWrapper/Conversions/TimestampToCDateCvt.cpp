#include "Support/TypedDataWrapper/Conversions/TimestampToCDateCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimestampToCDateCvtModule = "TypedDataWrapper\\Conversions\\TimestampCvt";

}  // namespace

AutoPtr<ConversionResult> TimestampToCDateCvt::Convert(SqlCData&, SqlData&) {
    ThrowUnsupportedConvert(kTimestampToCDateCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimestampToCDateCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetConvertedLength(sizeof(SQL_DATE_STRUCT));
    const TDWTimestamp value = ReadCellValue<TDWTimestamp>(in_source);
    const SQL_DATE_STRUCT date{value.Year, value.Month, value.Day};
    if (AutoPtr<ConversionResult> missing = ConversionFrame::StoreInCBuffer(date, io_target)) {
        return missing;
    }
    const bool hasTime = value.Hour != 0 || value.Minute != 0 || value.Second != 0 || value.Fraction != 0;
    return hasTime ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE) : nullptr;
}

AutoPtr<ConversionResult> TimestampToCDateCvt::Convert(SqlData&, SqlData&) {
    ThrowUnsupportedConvert(kTimestampToCDateCvtModule, __LINE__);
}

}  // namespace Orvex::Support
