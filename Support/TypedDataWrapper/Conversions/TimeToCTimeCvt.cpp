#include "Support/TypedDataWrapper/Conversions/TimeToCTimeCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex::Support {
namespace {

constexpr const char* kTimeToCTimeCvtModule = "TypedDataWrapper\\Conversions\\TimeCvt";

}  // namespace

AutoPtr<ConversionResult> TimeToCTimeCvt::Convert(SqlCData&, SqlData&) {
    ThrowUnsupportedConvert(kTimeToCTimeCvtModule, __LINE__);
}

AutoPtr<ConversionResult> TimeToCTimeCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    const TDWTime value = ReadCellValue<TDWTime>(in_source);
    SQL_TIME_STRUCT time{value.Hour, value.Minute, value.Second};
    io_target.SetConvertedLength(sizeof(SQL_TIME_STRUCT));
    if (AutoPtr<ConversionResult> missing = ConversionFrame::StoreInCBuffer(time, io_target)) {
        return missing;
    }
    // The structure has no fraction, so any fraction is lost.
    return value.Fraction != 0 ? ConversionResult::CreateFractionalTrunc(CONV_TRUNCATED_FROM_NON_NEGATIVE)
                               : nullptr;
}

AutoPtr<ConversionResult> TimeToCTimeCvt::Convert(SqlData&, SqlData&) {
    ThrowUnsupportedConvert(kTimeToCTimeCvtModule, __LINE__);
}

}  // namespace Orvex::Support
