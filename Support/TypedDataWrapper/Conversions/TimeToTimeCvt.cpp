#include "Support/TypedDataWrapper/Conversions/TimeToTimeCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimeToTimeCvtModule = "TypedDataWrapper\\Conversions\\TimeCvt";

}  // namespace

AutoPtr<ConversionResult> TimeToTimeCvt::Convert(SqlCData& in_source, SqlData& io_target) {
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
    io_target.SetFullLength(sizeof(TDWTime));
    TDWTime value;
    value.Hour = time.hour;
    value.Minute = time.minute;
    value.Second = time.second;
    WriteFixedCellValue(io_target, value);
    return nullptr;
}

AutoPtr<ConversionResult> TimeToTimeCvt::Convert(SqlData&, SqlCData&) {
    ThrowUnsupportedConvert(kTimeToTimeCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimeToTimeCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    const int16_t precision = io_target.GetMetadata()->GetPrecision();
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckFractionalPrecision(precision)) {
        return invalid;
    }
    io_target.SetFullLength(sizeof(TDWTime));
    TDWTime value = ReadCellValue<TDWTime>(in_source);
    const uint32_t cut = DatetimeTextWriter::CutFraction(value.Fraction, precision);
    const bool lost = cut != value.Fraction;
    value.Fraction = cut;
    WriteFixedCellValue(io_target, value);
    return lost ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE) : nullptr;
}

}  // namespace Orvex::Support
