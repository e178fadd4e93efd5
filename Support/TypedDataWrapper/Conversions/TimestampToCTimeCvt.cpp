#include "Support/TypedDataWrapper/Conversions/TimestampToCTimeCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimestampToCTimeCvtModule = "TypedDataWrapper\\Conversions\\TimestampCvt";

}  // namespace

AutoPtr<ConversionResult> TimestampToCTimeCvt::Convert(SqlCData&, SqlData&) {
    ThrowUnsupportedConvert(kTimestampToCTimeCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimestampToCTimeCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetConvertedLength(sizeof(SQL_TIME_STRUCT));
    const TDWTimestamp value = ReadCellValue<TDWTimestamp>(in_source);
    const SQL_TIME_STRUCT time{value.Hour, value.Minute, value.Second};
    if (AutoPtr<ConversionResult> missing = ConversionFrame::StoreInCBuffer(time, io_target)) {
        return missing;
    }
    return value.Fraction != 0 ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE)
                               : nullptr;
}

AutoPtr<ConversionResult> TimestampToCTimeCvt::Convert(SqlData&, SqlData&) {
    ThrowUnsupportedConvert(kTimestampToCTimeCvtModule, __LINE__);
}

}  // namespace Orvex::Support
