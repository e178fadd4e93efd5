#include "Support/TypedDataWrapper/Conversions/TimestampToCTimestampCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimestampToCTimestampCvtModule = "TypedDataWrapper\\Conversions\\TimestampCvt";

}  // namespace

AutoPtr<ConversionResult> TimestampToCTimestampCvt::Convert(SqlCData&, SqlData&) {
    ThrowUnsupportedConvert(kTimestampToCTimestampCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimestampToCTimestampCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    const int16_t precision = io_target.GetMetadata().GetPrecision();
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(precision)) {
        return invalid;
    }
    io_target.SetConvertedLength(sizeof(SQL_TIMESTAMP_STRUCT));
    TDWTimestamp value = ReadCellValue<TDWTimestamp>(in_source);
    const uint32_t cut = DatetimeTextWriter::CutFraction(value.Fraction, precision);
    const bool lost = cut != value.Fraction;
    value.Fraction = cut;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::StoreInCBuffer(value, io_target)) {
        return missing;
    }
    return lost ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE) : nullptr;
}

AutoPtr<ConversionResult> TimestampToCTimestampCvt::Convert(SqlData&, SqlData&) {
    ThrowUnsupportedConvert(kTimestampToCTimestampCvtModule, __LINE__);
}

}  // namespace Orvex::Support
