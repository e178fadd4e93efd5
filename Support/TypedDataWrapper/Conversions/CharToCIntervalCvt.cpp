#include "Support/TypedDataWrapper/Conversions/CharToCIntervalCvt.h"

#include <cstring>

#include <sql.h>

#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/Conversions/PrepareCIntervalStruct.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> CharToCIntervalCvt::ConvertValue(SqlData& in_source, SqlCData& io_target) {
    const IntervalKindInfo& kind =
        IntervalKindInfo::Get(io_target.GetMetadata().GetTDWType(), "CharToCIntervalCvt::Convert");
    AutoArrayPtr<char> scratch;
    const char* text = nullptr;
    size_t length = 0;
    if (!CharToIntervalCvt::GetSqlText(in_source, text, length, scratch)) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    // Read into a structure of our own first, so that refused text leaves the application's as it was.
    SQL_INTERVAL_STRUCT read;
    const SqlCTypeMetadata& metadata = io_target.GetMetadata();
    AutoPtr<ConversionResult> result = CharToIntervalCvt::Convert(text, length, kind, metadata.GetLength(),
                                                                  metadata.GetPrecision(), nullptr, &read);
    if (result != nullptr && result->GetResultCode() != CONV_FRACTIONAL_TRUNCATED) {
        return result;
    }
    IntervalFields fields;
    fields.LoadCStruct(kind, &read);
    AutoPtr<ConversionResult> noRoom;
    uint8_t* structure = PrepareCIntervalStruct(io_target, kind, fields.IsNegative, noRoom);
    if (structure == nullptr) {
        return noRoom;
    }
    fields.StoreCStruct(kind, structure);
    return result;
}

}  // namespace Orvex::Support
