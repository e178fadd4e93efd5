#include "Support/TypedDataWrapper/Conversions/TimestampToTextCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

static_assert(sizeof(SQL_TIMESTAMP_STRUCT) == sizeof(TDWTimestamp));

template <class Target>
AutoPtr<ConversionResult> Write(const TDWTimestamp& in_value, int16_t in_precision, Target& io_target,
                                bool in_widening) {
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(in_precision)) {
        return invalid;
    }
    const bool fractionPart =
        in_precision != 0 && (in_value.Fraction != 0 || GetTimestampZeroFractionWritten());
    char text[DatetimeTextWriter::kMaxTextLength];
    size_t base = DatetimeTextWriter::FormatDate(text, in_value.Year, in_value.Month, in_value.Day);
    text[base++] = ' ';
    base += DatetimeTextWriter::FormatClock(text + base, in_value.Hour, in_value.Minute, in_value.Second);
    return DatetimeTextWriter::WriteWithFraction(text, base, in_value.Fraction, in_precision, fractionPart,
                                                 io_target, in_widening);
}

}  // namespace

template <bool Widening>
AutoPtr<ConversionResult> TimestampToTextCvt<Widening>::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    TDWTimestamp value;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, value)) {
        return missing;
    }
    if (!value.IsValid()) {
        return ConversionResult::CreateDatetimeFieldOverflow();
    }
    AutoPtr<ConversionResult> result =
        Write(value, in_source.GetMetadata().GetPrecision(), io_target, Widening);
    // An application's digits may not be dropped on the way in: the cut text stays, but as an error.
    if (result && result->GetResultCode() == CONV_STRING_RIGHT_TRUNCATED) {
        return ConversionResult::CreateStrRightTruncErr();
    }
    return result;
}

template <bool Widening>
AutoPtr<ConversionResult> TimestampToTextCvt<Widening>::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<TDWTimestamp>(in_source), in_source.GetMetadata()->GetPrecision(), io_target,
                 Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> TimestampToTextCvt<Widening>::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<TDWTimestamp>(in_source), in_source.GetMetadata()->GetPrecision(), io_target,
                 Widening);
}

template class TimestampToTextCvt<false>;
template class TimestampToTextCvt<true>;

}  // namespace Orvex::Support
