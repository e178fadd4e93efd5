#include "Support/TypedDataWrapper/Conversions/CharToSqlIntervalCvt.h"

#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

namespace {

AutoPtr<ConversionResult> ConvertText(bool in_haveText, const char* in_text, size_t in_length,
                                      SqlData& io_target) {
    const SqlTypeMetadata& metadata = *io_target.GetMetadata();
    const IntervalKindInfo& kind =
        IntervalKindInfo::Get(metadata.GetTDWType(), "CharToSqlIntervalCvt::Convert");
    if (!in_haveText) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    return CharToIntervalCvt::Convert(in_text, in_length, kind, metadata.GetLength(), metadata.GetPrecision(),
                                      io_target.GetBuffer(), nullptr);
}

}  // namespace

AutoPtr<ConversionResult> CharToSqlIntervalCvt::ConvertValue(SqlCData& in_source, SqlData& io_target) {
    AutoArrayPtr<char> scratch;
    const char* text = nullptr;
    size_t length = 0;
    const bool haveText = CharToIntervalCvt::GetCText(in_source, text, length, scratch);
    return ConvertText(haveText, text, length, io_target);
}

AutoPtr<ConversionResult> CharToSqlIntervalCvt::ConvertValue(SqlData& in_source, SqlData& io_target) {
    AutoArrayPtr<char> scratch;
    const char* text = nullptr;
    size_t length = 0;
    const bool haveText = CharToIntervalCvt::GetSqlText(in_source, text, length, scratch);
    return ConvertText(haveText, text, length, io_target);
}

}  // namespace Orvex::Support
