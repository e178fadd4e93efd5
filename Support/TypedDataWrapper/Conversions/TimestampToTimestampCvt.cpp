#include "Support/TypedDataWrapper/Conversions/TimestampToTimestampCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimestampToTimestampCvtModule = "TypedDataWrapper\\Conversions\\TimestampCvt";

}  // namespace

AutoPtr<ConversionResult> TimestampToTimestampCvt::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    io_target.SetFullLength(sizeof(TDWTimestamp));
    const int16_t precision = io_target.GetMetadata()->GetPrecision();
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(precision)) {
        return invalid;
    }
    TDWTimestamp value;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, value)) {
        return missing;
    }
    // A timestamp that does not exist would reach the server as it is.
    if (!value.IsValid()) {
        return ConversionResult::CreateInvalidDatetimeValue();
    }
    WriteFixedCellValue(io_target, value);
    if (DatetimeTextWriter::CutFraction(value.Fraction, precision) != value.Fraction) {
        return ConversionResult::CreateDatetimeFieldOverflow();
    }
    return nullptr;
}

AutoPtr<ConversionResult> TimestampToTimestampCvt::Convert(SqlData&, SqlCData&) {
    ThrowUnsupportedConvert(kTimestampToTimestampCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimestampToTimestampCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetFullLength(sizeof(TDWTimestamp));
    const int16_t precision = io_target.GetMetadata()->GetPrecision();
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(precision)) {
        return invalid;
    }
    TDWTimestamp value = ReadCellValue<TDWTimestamp>(in_source);
    const uint32_t cut = DatetimeTextWriter::CutFraction(value.Fraction, precision);
    const bool lost = cut != value.Fraction;
    value.Fraction = cut;
    WriteFixedCellValue(io_target, value);
    return lost ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE) : nullptr;
}

}  // namespace Orvex::Support
