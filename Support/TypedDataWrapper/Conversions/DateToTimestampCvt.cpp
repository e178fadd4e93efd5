#include "Support/TypedDataWrapper/Conversions/DateToTimestampCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

constexpr const char* kDateToTimestampCvtModule = "TypedDataWrapper\\Conversions\\DateCvt";

void DateToTimestampCvtStore(const TDWDate& in_date, SqlData& io_target) {
    io_target.SetFullLength(sizeof(TDWTimestamp));
    TDWTimestamp midnight;
    midnight.Year = in_date.Year;
    midnight.Month = in_date.Month;
    midnight.Day = in_date.Day;
    WriteFixedCellValue(io_target, midnight);
}

}  // namespace

AutoPtr<ConversionResult> DateToTimestampCvt::Convert(SqlCData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
        return invalid;
    }
    SQL_DATE_STRUCT date;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, date)) {
        return missing;
    }
    // An application's date is taken only when it exists; a cell's was checked when it was stored.
    if (!TDWDate::IsValidDate(date.year, date.month, date.day)) {
        return ConversionResult::CreateDatetimeFieldOverflow();
    }
    TDWDate value;
    value.Year = date.year;
    value.Month = date.month;
    value.Day = date.day;
    DateToTimestampCvtStore(value, io_target);
    return nullptr;
}

AutoPtr<ConversionResult> DateToTimestampCvt::Convert(SqlData&, SqlCData&) {
    ThrowUnsupportedConvert(kDateToTimestampCvtModule, __LINE__);
}

AutoPtr<ConversionResult> DateToTimestampCvt::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    DateToTimestampCvtStore(ReadCellValue<TDWDate>(in_source), io_target);
    return nullptr;
}

}  // namespace Orvex::Support
