#include "Driver/Retrieval/SOConversionFailureThrower.h"

#include <charconv>
#include <vector>

#include "Driver/Retrieval/SORetrievalErrors.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

namespace {

[[noreturn]] void Throw(const Support::orvex_wstring& in_text, SOValueKind in_source, SOValueKind in_target) {
    SOThrowRetrievalError("DataConversionError", {in_text, Support::orvex_wstring(SOValueKindName(in_source)),
                                                  Support::orvex_wstring(SOValueKindName(in_target))});
}

}  // namespace

void SOThrowIntegerConversionFailure(int64_t in_value, SOValueKind in_source, SOValueKind in_target) {
    Throw(Support::NumberConverter::ConvertInt64ToWString(in_value), in_source, in_target);
}

void SOThrowDoubleConversionFailure(double in_value, SOValueKind in_source, SOValueKind in_target) {
    char text[32];
    const size_t length = Support::NumberConverter::ConvertDoubleToCharArray(in_value, text);
    Throw(Support::orvex_wstring(text, static_cast<int32_t>(length)), in_source, in_target);
}

void SOThrowTextConversionFailure(const std::string& in_value, SOValueKind in_source, SOValueKind in_target) {
    if (in_source != SO_VK_BINARY) {
        Throw(Support::orvex_wstring(in_value.data(), static_cast<int32_t>(in_value.size())), in_source,
              in_target);
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "0x";
    hex.reserve(2 + 2 * in_value.size());
    for (unsigned char byte : in_value) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    Throw(Support::orvex_wstring(hex), in_source, in_target);
}

}  // namespace Orvex::SparkODBC
