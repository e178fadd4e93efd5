// Helpers shared by the converter tests: reference encodings from ICU and error-key checks.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "Support/ErrorException.h"
#include "Support/IEncodingConverter.h"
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

// Reads the whole source through the converter in targets of pieceSize bytes, as an application
// reading long data piece by piece does. Checks on the way that no piece writes past its size and
// that, with a terminator width, each piece ends with a zero code unit. Gives up after a piece that
// made no progress twice in a row.
inline std::vector<std::string> ReadInPieces(IEncodingConverter& converter, const std::string& source,
                                             int32_t pieceSize, int32_t terminatorWidth) {
    std::vector<std::string> pieces;
    converter.SetSource(source.data(), static_cast<int32_t>(source.size()));
    int stalls = 0;
    while (converter.HasPendingInput() && stalls < 2) {
        std::string target(static_cast<size_t>(pieceSize) + 8, '\xAB');
        converter.SetTarget(target.data(), pieceSize);
        const int32_t count = converter.Convert(true);
        EXPECT_GE(count, 0);
        EXPECT_LE(count + terminatorWidth, pieceSize);
        for (int32_t i = 0; i < terminatorWidth; ++i) {
            EXPECT_EQ(target[static_cast<size_t>(count + i)], '\0') << "no terminator";
        }
        EXPECT_EQ(target.substr(static_cast<size_t>(pieceSize)), std::string(8, '\xAB'))
            << "wrote past the piece";
        pieces.push_back(target.substr(0, static_cast<size_t>(count)));
        stalls = count == 0 ? stalls + 1 : 0;
    }
    EXPECT_FALSE(converter.HasPendingInput());
    return pieces;
}

// Every piece must end where a character ends, and together they must give the whole text.
inline void ExpectWholeCharacterPieces(const std::vector<std::string>& pieces, const std::string& expected,
                                       const std::vector<size_t>& boundaries) {
    std::string joined;
    for (const std::string& piece : pieces) {
        joined += piece;
        EXPECT_TRUE(std::binary_search(boundaries.begin(), boundaries.end(), joined.size()))
            << "a piece ends inside a character at byte " << joined.size();
    }
    EXPECT_EQ(joined.size(), expected.size());
    EXPECT_TRUE(joined == expected) << "joined pieces differ from the whole conversion";
}

}  // namespace Orvex::Support::Testing
