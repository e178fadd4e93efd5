#include "Support/TypedDataWrapper/Conversions/TimeToTimestampCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/LocalClock.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimeToTimestampCvtModule = "TypedDataWrapper\\Conversions\\TimeCvt";

TDWTimestamp Today(uint16_t in_hour, uint16_t in_minute, uint16_t in_second, uint32_t in_fraction) {
    TDWTimestamp value;
    LocalClock::GetLocalDate(value.Year, value.Month, value.Day);
    value.Hour = in_hour;
    value.Minute = in_minute;
    value.Second = in_second;
    value.Fraction = in_fraction;
    return value;
}

}  // namespace

AutoPtr<ConversionResult> TimeToTimestampCvt::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    SQL_TIME_STRUCT time;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, time)) {
        return missing;
    }
    if (!TDWTime::IsValidTime(time.hour, time.minute, time.second, 0)) {
        return ConversionResult::CreateDatetimeFieldOverflow();
    }
    io_target.SetFullLength(sizeof(TDWTimestamp));
    WriteFixedCellValue(io_target, Today(time.hour, time.minute, time.second, 0));
    return nullptr;
}

AutoPtr<ConversionResult> TimeToTimestampCvt::Convert(SqlData&, SqlCData&) {
    ThrowUnsupportedConvert(kTimeToTimestampCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimeToTimestampCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    const int16_t precision = io_target.GetMetadata()->GetPrecision();
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(precision)) {
        return invalid;
    }
    io_target.SetFullLength(sizeof(TDWTimestamp));
    const TDWTime time = ReadCellValue<TDWTime>(in_source);
    const uint32_t cut = DatetimeTextWriter::CutFraction(time.Fraction, precision);
    WriteFixedCellValue(io_target, Today(time.Hour, time.Minute, time.Second, cut));
    return cut != time.Fraction ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE)
                                : nullptr;
}

}  // namespace Orvex::Support
