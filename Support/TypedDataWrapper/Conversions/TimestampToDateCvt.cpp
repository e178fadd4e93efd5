#include "Support/TypedDataWrapper/Conversions/TimestampToDateCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimestampToDateCvtModule = "TypedDataWrapper\\Conversions\\TimestampCvt";

bool HasTime(const TDWTimestamp& in_value) {
    return in_value.Hour != 0 || in_value.Minute != 0 || in_value.Second != 0 || in_value.Fraction != 0;
}

void Store(const TDWTimestamp& in_value, SqlData& io_target) {
    TDWDate date;
    date.Year = in_value.Year;
    date.Month = in_value.Month;
    date.Day = in_value.Day;
    WriteFixedCellValue(io_target, date);
}

}  // namespace

AutoPtr<ConversionResult> TimestampToDateCvt::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    io_target.SetFullLength(sizeof(TDWDate));
    TDWTimestamp value;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, value)) {
        return missing;
    }
    if (!value.IsValid()) {
        return ConversionResult::CreateInvalidDatetimeValue();
    }
    if (HasTime(value)) {
        return ConversionResult::CreateDatetimeFieldOverflow();
    }
    Store(value, io_target);
    return nullptr;
}

AutoPtr<ConversionResult> TimestampToDateCvt::Convert(SqlData&, SqlCData&) {
    ThrowUnsupportedConvert(kTimestampToDateCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimestampToDateCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetFullLength(sizeof(TDWDate));
    const TDWTimestamp value = ReadCellValue<TDWTimestamp>(in_source);
    Store(value, io_target);
    return HasTime(value) ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE)
                          : nullptr;
}

}  // namespace Orvex::Support
