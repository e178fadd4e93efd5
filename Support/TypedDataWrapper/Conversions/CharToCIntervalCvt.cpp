#include "Support/TypedDataWrapper/Conversions/CharToCIntervalCvt.h"

#include <sql.h>

#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> CharToCIntervalCvt::Convert(SqlData& in_source, SqlCData& io_target) {
    if (in_source.IsNull()) {
        io_target.SetNull(true);
        return nullptr;
    }
    io_target.SetNull(false);
    const IntervalKindInfo& kind =
        IntervalKindInfo::Get(io_target.GetMetadata().GetTDWType(), "CharToCIntervalCvt::Convert");
    AutoArrayPtr<char> scratch;
    const char* text = nullptr;
    size_t length = 0;
    if (!CharToIntervalCvt::GetSqlText(in_source, text, length, scratch)) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    uint8_t* buffer = io_target.GetBuffer();
    if (buffer == nullptr || io_target.GetBufferCapacity() < sizeof(SQL_INTERVAL_STRUCT)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    const SqlCTypeMetadata& metadata = io_target.GetMetadata();
    AutoPtr<ConversionResult> result = CharToIntervalCvt::Convert(text, length, kind, metadata.GetLength(),
                                                                  metadata.GetPrecision(), nullptr, buffer);
    if (result == nullptr || result->GetResultCode() == CONV_FRACTIONAL_TRUNCATED) {
        io_target.SetConvertedLength(sizeof(SQL_INTERVAL_STRUCT));
        io_target.SetLength(sizeof(SQL_INTERVAL_STRUCT));
    }
    return result;
}

}  // namespace Orvex::Support
