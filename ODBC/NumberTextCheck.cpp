#include "ODBC/NumberTextCheck.h"

#include <string>

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumReaders.h"

namespace Orvex::ODBC {
namespace {

// The text as ASCII, each code unit one character; false at the first unit that is none, which no
// number holds.
bool ReadAscii(const uint8_t* bytes, size_t length, Support::EncodingType encoding, std::string& out) {
    uint8_t width = 1;
    uint8_t low = 0;
    Support::EncodingInfo::GetCodeUnitLayout(encoding, width, low);
    out.reserve(length / width);
    for (size_t unit = 0; unit + width <= length; unit += width) {
        for (uint8_t b = 0; b < width; ++b) {
            const uint8_t byte = bytes[unit + b];
            if (b == low ? byte >= 0x80 : byte != 0) {
                return false;
            }
        }
        out += static_cast<char>(bytes[unit + low]);
    }
    return true;
}

}  // namespace

void NumberTextCheck::Check(const void* bytes, size_t length, Support::EncodingType encoding, uint64_t set,
                            uint16_t parameter) {
    if (Support::EncodingInfo::GetNumBytesInCodeUnit(encoding) == 1 &&
        !Support::EncodingInfo::IsAsciiCompatible(encoding)) {
        return;
    }
    std::string text;
    double value = 0;
    // Out of a double's range is still a number: the server judges its range by the marker's type.
    if (ReadAscii(static_cast<const uint8_t*>(bytes), length, encoding, text)) {
        const Support::AutoPtr<Support::ConversionResult> result =
            Support::CharToNumReaders::ParseCharToDouble(text.data(), text.size(), value);
        if (result == nullptr || result->GetResultCode() != Support::CONV_INVALID_CHAR_VALUE_FOR_CAST) {
            return;
        }
    }
    throw Support::ErrorException(Support::DIAG_INVALID_CHAR_VALUE_FOR_CAST, Support::ODBC_COMPONENT_ID,
                                  "InvalidCharValForCast", static_cast<int64_t>(set), parameter);
}

}  // namespace Orvex::ODBC
