#include "Support/TypedDataWrapper/Conversions/TimestampToTimeCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimestampToTimeCvtModule = "TypedDataWrapper\\Conversions\\TimestampCvt";

TDWTime ClockOf(const TDWTimestamp& in_value, uint32_t in_fraction) {
    TDWTime time;
    time.Hour = in_value.Hour;
    time.Minute = in_value.Minute;
    time.Second = in_value.Second;
    time.Fraction = in_fraction;
    return time;
}

}  // namespace

AutoPtr<ConversionResult> TimestampToTimeCvt::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    io_target.SetFullLength(sizeof(TDWTime));
    const int16_t precision = io_target.GetMetadata()->GetPrecision();
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(precision)) {
        return invalid;
    }
    TDWTimestamp value;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, value)) {
        return missing;
    }
    if (!value.IsValid()) {
        return ConversionResult::CreateInvalidDatetimeValue();
    }
    if (DatetimeTextWriter::CutFraction(value.Fraction, precision) != value.Fraction) {
        return ConversionResult::CreateDatetimeFieldOverflow();
    }
    WriteFixedCellValue(io_target, ClockOf(value, value.Fraction));
    return nullptr;
}

AutoPtr<ConversionResult> TimestampToTimeCvt::Convert(SqlData&, SqlCData&) {
    ThrowUnsupportedConvert(kTimestampToTimeCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimestampToTimeCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetFullLength(sizeof(TDWTime));
    const int16_t precision = io_target.GetMetadata()->GetPrecision();
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(precision)) {
        return invalid;
    }
    const TDWTimestamp value = ReadCellValue<TDWTimestamp>(in_source);
    const uint32_t cut = DatetimeTextWriter::CutFraction(value.Fraction, precision);
    WriteFixedCellValue(io_target, ClockOf(value, cut));
    return cut != value.Fraction ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE)
                                 : nullptr;
}

}  // namespace Orvex::Support
