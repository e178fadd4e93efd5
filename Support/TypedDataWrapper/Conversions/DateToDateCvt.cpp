#include "Support/TypedDataWrapper/Conversions/DateToDateCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/TDWDate.h"

namespace Orvex::Support {
namespace {

// The value and the application's structure have one layout, so the date moves as one block.
static_assert(sizeof(TDWDate) == sizeof(SQL_DATE_STRUCT));

void DateToDateCvtStore(const TDWDate& in_date, SqlData& io_target) {
    WriteFixedCellValue(io_target, in_date);
    io_target.SetFullLength(sizeof(TDWDate));
}

}  // namespace

AutoPtr<ConversionResult> DateToDateCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    return ConversionFrame::StoreInCBuffer(ReadCellValue<TDWDate>(in_source), io_target);
}

AutoPtr<ConversionResult> DateToDateCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    DateToDateCvtStore(ReadCellValue<TDWDate>(in_source), io_target);
    return nullptr;
}

AutoPtr<ConversionResult> DateToDateCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    TDWDate date;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::LoadFromCBuffer(in_source, date)) {
        return missing;
    }
    if (!TDWDate::IsValidDate(date.Year, date.Month, date.Day)) {
        return ConversionResult::CreateDatetimeFieldOverflow();
    }
    DateToDateCvtStore(date, io_target);
    return nullptr;
}

}  // namespace Orvex::Support
