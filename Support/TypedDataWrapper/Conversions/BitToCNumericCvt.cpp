#include "Support/TypedDataWrapper/Conversions/BitToCNumericCvt.h"

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"

namespace Orvex::Support {
namespace {

constexpr const char* kBitToCNumericCvtModule = "TypedDataWrapper\\Conversions\\BitCvt";

static_assert(sizeof(SQL_NUMERIC_STRUCT) == 19);

}  // namespace

AutoPtr<ConversionResult> BitToCNumericCvt::Convert(SqlCData&, SqlData&) {
    ThrowUnsupportedConvert(kBitToCNumericCvtModule, __LINE__);
}

AutoPtr<ConversionResult> BitToCNumericCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (ConversionFrame::TakeNull(in_source, io_target)) {
        return nullptr;
    }
    io_target.SetConvertedLength(sizeof(SQL_NUMERIC_STRUCT));
    SQL_NUMERIC_STRUCT number{};
    number.precision = 1;
    number.scale = 0;
    number.sign = 1;
    number.val[0] = ReadCellValue<uint8_t>(in_source) != 0 ? 1 : 0;
    if (AutoPtr<ConversionResult> missing = ConversionFrame::StoreInCBuffer(number, io_target)) {
        return missing;
    }
    return nullptr;
}

AutoPtr<ConversionResult> BitToCNumericCvt::Convert(SqlData&, SqlData&) {
    ThrowUnsupportedConvert(kBitToCNumericCvtModule, __LINE__);
}

}  // namespace Orvex::Support
