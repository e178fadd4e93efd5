// Helpers shared by the converter tests: reference encodings from ICU and error-key checks.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support::Testing {

// ICU's own encoding of the text, the reference the converters are checked against.
inline std::string Encode(const std::u16string& text, const char* icuName) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(icuName, &status);
    std::string out(text.size() * 8 + 16, '\0');
    const int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                           text.data(), static_cast<int32_t>(text.size()), &status);
    ucnv_close(converter);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(static_cast<size_t>(length));
    return out;
}

// The byte offsets at which a character of the text starts in the encoding, end included: the only
// places where a piece of converted output may end.
inline std::vector<size_t> CharacterBoundaries(const std::u16string& text, const char* icuName) {
    std::vector<size_t> boundaries{0};
    size_t offset = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t units = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
        offset += Encode(text.substr(i, units), icuName).size();
        boundaries.push_back(offset);
        i += units;
    }
    return boundaries;
}

template <class Action>
void ExpectErrorKey(Action action, const char* key) {
    try {
        action();
        ADD_FAILURE() << "expected ErrorException " << key;
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(key));
        EXPECT_EQ(e.GetDiagState(), DIAG_GENERAL_ERROR);
        EXPECT_EQ(e.GetSourceComponentId(), SUPPORT_COMPONENT_ID);
        EXPECT_TRUE(e.GetMessageParams().empty());
    }
}

}  // namespace Orvex::Support::Testing
