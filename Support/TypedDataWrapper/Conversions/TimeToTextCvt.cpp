#include "Support/TypedDataWrapper/Conversions/TimeToTextCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex::Support {
namespace {

template <class Target>
AutoPtr<ConversionResult> Write(const TDWTime& in_time, int16_t in_precision, Target& io_target,
                                bool in_widening) {
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(in_precision)) {
        return invalid;
    }
    const bool fractionPart = in_precision != 0 && (in_time.Fraction != 0 || GetTimeZeroFractionWritten());
    char text[DatetimeTextWriter::kMaxTextLength];
    const size_t base = DatetimeTextWriter::FormatClock(text, in_time.Hour, in_time.Minute, in_time.Second);
    return DatetimeTextWriter::WriteWithFraction(text, base, in_time.Fraction, in_precision, fractionPart,
                                                 io_target, in_widening);
}

}  // namespace

template <bool Widening>
AutoPtr<ConversionResult> TimeToTextCvt<Widening>::Convert(SqlCData& in_source, SqlData& io_target) {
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
    TDWTime value;
    value.Hour = time.hour;
    value.Minute = time.minute;
    value.Second = time.second;
    return Write(value, in_source.GetMetadata().GetPrecision(), io_target, Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> TimeToTextCvt<Widening>::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<TDWTime>(in_source), in_source.GetMetadata()->GetPrecision(), io_target,
                 Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> TimeToTextCvt<Widening>::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<TDWTime>(in_source), in_source.GetMetadata()->GetPrecision(), io_target,
                 Widening);
}

template class TimeToTextCvt<false>;
template class TimeToTextCvt<true>;

}  // namespace Orvex::Support
