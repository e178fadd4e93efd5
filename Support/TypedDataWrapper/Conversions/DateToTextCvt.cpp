#include "Support/TypedDataWrapper/Conversions/DateToTextCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/TDWDate.h"

namespace Orvex::Support {
namespace {

static_assert(sizeof(SQL_DATE_STRUCT) == sizeof(TDWDate));

// Dates are checked in every direction: there is no text for a day that does not exist.
template <class Target>
AutoPtr<ConversionResult> Write(const TDWDate& in_date, Target& io_target, bool in_widening) {
    if (!TDWDate::IsValidDate(in_date.Year, in_date.Month, in_date.Day)) {
        return ConversionResult::CreateDatetimeFieldOverflow();
    }
    char text[DatetimeTextWriter::kMaxTextLength];
    const size_t length = DatetimeTextWriter::FormatDate(text, in_date.Year, in_date.Month, in_date.Day);
    return DatetimeTextWriter::WriteWhole(text, length, io_target, in_widening);
}

}  // namespace

template <bool Widening>
AutoPtr<ConversionResult> DateToTextCvt<Widening>::Convert(SqlCData& in_source, SqlData& io_target) {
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
    TDWDate value;
    value.Year = date.year;
    value.Month = date.month;
    value.Day = date.day;
    return Write(value, io_target, Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> DateToTextCvt<Widening>::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<TDWDate>(in_source), io_target, Widening);
}

template <bool Widening>
AutoPtr<ConversionResult> DateToTextCvt<Widening>::Convert(SqlData& in_source, SqlData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    return Write(ReadCellValue<TDWDate>(in_source), io_target, Widening);
}

template class DateToTextCvt<false>;
template class DateToTextCvt<true>;

}  // namespace Orvex::Support
