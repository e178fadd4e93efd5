#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Support/ErrorException.h"
#include "Support/ICUStringConverter.h"
#include "Support/IStringConverter.h"
#include "Support/SQLState.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToCBuffer.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

namespace {

constexpr uint64_t MAX_LEADING_PRECISION = 9;

// A result that carries its own SQLSTATE: the receiver reports it as it stands.
AutoPtr<ConversionResult> CreateExplicitStateResult(const char* sqlState, int32_t componentId,
                                                    const char* key) {
    return AutoPtr<ConversionResult>(new ConversionResult(orvex_wstring(key), componentId,
                                                          CONV_CUSTOM_SQLSTATE, CONV_RANGE_UNKNOWN,
                                                          CONV_TRUNCATION_UNKNOWN, SQLState(sqlState)));
}

}  // namespace

AutoPtr<ConversionResult> ConversionFrame::CopyToCBuffer(const void* bytes, int64_t count, SqlCData& target) {
    const int64_t room = GetRoom(target);
    const int64_t kept = std::min(std::max<int64_t>(count, 0), room);
    if (kept > 0) {
        std::memcpy(target.GetBuffer(), bytes, static_cast<size_t>(kept));
    }
    target.SetConvertedLength(count);
    target.SetLength(kept);
    return kept < count ? ConversionResult::CreateStrRightTrunc() : nullptr;
}

AutoPtr<ConversionResult> ConversionFrame::CopyToSqlData(const void* bytes, uint64_t count, SqlData& target,
                                                         uint64_t room, CutRule rule) {
    const uint64_t wanted = std::min<uint64_t>({count, room, std::numeric_limits<uint32_t>::max()});
    target.SetFullLength(count);
    target.SetLength(static_cast<uint32_t>(wanted));
    // An attached buffer keeps its own length: never copy more than the target reports.
    const uint64_t kept = std::min<uint64_t>(wanted, target.GetLength());
    if (kept > 0) {
        std::memcpy(target.GetBuffer(), bytes, static_cast<size_t>(kept));
    }
    if (kept == count) {
        return nullptr;
    }
    return rule == CutRule::Warn ? ConversionResult::CreateStrRightTrunc()
                                 : ConversionResult::CreateStrRightTruncErr();
}

AutoPtr<ConversionResult> ConversionFrame::WriteToSqlData(const void* bytes, uint64_t count,
                                                          SqlData& target) {
    return CopyToSqlData(bytes, count, target, count, CutRule::Warn);
}

AutoPtr<ConversionResult> ConversionFrame::WriteValueText(const char* text, int32_t count, SqlCData& target) {
    if (WriteNarrowTextToCBuffer(text, count, target)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    return nullptr;
}

AutoPtr<ConversionResult> ConversionFrame::WriteValueText(const char* text, int32_t count, SqlData& target) {
    if (WriteNarrowTextToSqlData(text, count, target)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    return nullptr;
}

IStringConverter& ConversionFrame::GetStringConverter() {
    if (IStringConverter* converter = GetPlatformStringConverter()) {
        return *converter;
    }
    static ICUStringConverter s_fallback;
    return s_fallback;
}

AutoPtr<ConversionResult> ConversionFrame::CreateFractionalPrecisionExceeded() {
    return CreateExplicitStateResult("HY104", SUPPORT_COMPONENT_ID, "FractionalPrecisionExceeded");
}

AutoPtr<ConversionResult> ConversionFrame::CheckLeadingPrecision(uint64_t precision) {
    if (precision <= MAX_LEADING_PRECISION) {
        return nullptr;
    }
    return CreateExplicitStateResult("HY104", SUPPORT_COMPONENT_ID, "LeadingPrecisionExceeded");
}

AutoPtr<ConversionResult> ConversionFrame::CheckInput(const SqlCData& source) {
    switch (source.GetMetadata().GetTDWType()) {
    case TDW_SQL_C_CHAR:
    case TDW_SQL_C_WCHAR:
    case TDW_SQL_C_BINARY:
        return GetInputLength(source) < 0 ? CreateInvalidInputLength() : nullptr;
    default:
        break;
    }
    if (source.GetBuffer() == nullptr) {
        return CreateInvalidInputLength();
    }
    return CheckTarget(source);
}

AutoPtr<ConversionResult> ConversionFrame::CheckTargetPrecisions(const SqlCData& target) {
    const SqlCTypeMetadata& metadata = target.GetMetadata();
    const TDWType type = metadata.GetTDWType();
    if (type == TDW_SQL_C_TYPE_TIMESTAMP) {
        return CheckFractionalPrecision(metadata.GetPrecision());
    }
    if (type >= TDW_SQL_C_INTERVAL_DAY && type <= TDW_SQL_C_INTERVAL_YEAR_TO_MONTH) {
        if (AutoPtr<ConversionResult> invalid = CheckLeadingPrecision(metadata.GetLength())) {
            return invalid;
        }
        const bool hasSeconds =
            type == TDW_SQL_C_INTERVAL_SECOND || type == TDW_SQL_C_INTERVAL_DAY_TO_SECOND ||
            type == TDW_SQL_C_INTERVAL_HOUR_TO_SECOND || type == TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND;
        return hasSeconds ? CheckFractionalPrecision(metadata.GetPrecision()) : nullptr;
    }
    return nullptr;
}

AutoPtr<ConversionResult> ConversionFrame::CreateInvalidInputLength() {
    // The ODBC layer's own message for a length that cannot be used.
    return CreateExplicitStateResult("HY090", ODBC_COMPONENT_ID, "InvalidStrOrBuffLen");
}

}  // namespace Orvex::Support
