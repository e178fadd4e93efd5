#include "Support/TypedDataWrapper/Conversions/DateToCTimestampCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/TDWDate.h"

namespace Orvex::Support {
namespace {

constexpr const char* kDateToCTimestampCvtModule = "TypedDataWrapper\\Conversions\\DateCvt";

}  // namespace

AutoPtr<ConversionResult> DateToCTimestampCvt::Convert(SqlCData&, SqlData&) {
    ThrowUnsupportedConvert(kDateToCTimestampCvtModule, __LINE__);
}

AutoPtr<ConversionResult> DateToCTimestampCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckTarget(io_target)) {
        return invalid;
    }
    const TDWDate date = ReadCellValue<TDWDate>(in_source);
    SQL_TIMESTAMP_STRUCT midnight{};
    midnight.year = date.Year;
    midnight.month = date.Month;
    midnight.day = date.Day;
    io_target.SetConvertedLength(sizeof(SQL_TIMESTAMP_STRUCT));
    if (AutoPtr<ConversionResult> missing = ConversionFrame::StoreInCBuffer(midnight, io_target)) {
        return missing;
    }
    return nullptr;
}

AutoPtr<ConversionResult> DateToCTimestampCvt::Convert(SqlData&, SqlData&) {
    ThrowUnsupportedConvert(kDateToCTimestampCvtModule, __LINE__);
}

}  // namespace Orvex::Support
