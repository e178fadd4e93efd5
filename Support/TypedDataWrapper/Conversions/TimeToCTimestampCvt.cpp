#include "Support/TypedDataWrapper/Conversions/TimeToCTimestampCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/LocalClock.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimeToCTimestampCvtModule = "TypedDataWrapper\\Conversions\\TimeCvt";

}  // namespace

AutoPtr<ConversionResult> TimeToCTimestampCvt::Convert(SqlCData&, SqlData&) {
    ThrowUnsupportedConvert(kTimeToCTimestampCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimeToCTimestampCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    const int16_t precision = io_target.GetMetadata().GetPrecision();
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(precision)) {
        return invalid;
    }
    io_target.SetConvertedLength(sizeof(SQL_TIMESTAMP_STRUCT));
    const TDWTime time = ReadCellValue<TDWTime>(in_source);
    SQL_TIMESTAMP_STRUCT value{};
    int16_t year = 0;
    LocalClock::GetLocalDate(year, value.month, value.day);
    value.year = year;
    value.hour = time.Hour;
    value.minute = time.Minute;
    value.second = time.Second;
    value.fraction = DatetimeTextWriter::CutFraction(time.Fraction, precision);
    if (AutoPtr<ConversionResult> missing = ConversionFrame::StoreInCBuffer(value, io_target)) {
        return missing;
    }
    return value.fraction != time.Fraction
               ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE)
               : nullptr;
}

AutoPtr<ConversionResult> TimeToCTimestampCvt::Convert(SqlData&, SqlData&) {
    ThrowUnsupportedConvert(kTimeToCTimestampCvtModule, __LINE__);
}

}  // namespace Orvex::Support
