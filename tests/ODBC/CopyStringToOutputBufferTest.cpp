#include "ODBC/CopyStringToOutputBuffer.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>

#include "ODBC/DataWarningOrError.h"
#include "ODBC/ODBCTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {
namespace {

using namespace std::string_literals;
using Support::orvex_wstring;
using Testing::RecordingWarningListener;
using Testing::ScopedPlatform;

constexpr unsigned char kCanary = 0xAB;

struct CopyCase {
    const char* name;
    Support::EncodingType encoding;
    const char16_t* text;  // null for NULL
    bool inCharacters;
    int32_t bufferLength;
    std::string written;  // the text as written, terminator included
    int32_t length;       // the whole text's length as reported
    bool truncated;
};

// UTF-16LE is what unixODBC hands the wide calls; a UTF-8 driver manager encoding stands for the
// narrow side, where one character takes several bytes.
const CopyCase kCopyCases[] = {
    {"WideFits", Support::ENC_UTF16_LE, u"abc", true, 4, "a\0b\0c\0\0\0"s, 3, false},
    {"WideTenIntoFourCharacters", Support::ENC_UTF16_LE, u"abcdefghij", true, 4, "a\0b\0c\0\0\0"s, 10, true},
    {"WideTenIntoEightBytes", Support::ENC_UTF16_LE, u"abcdefghij", false, 8, "a\0b\0c\0\0\0"s, 20, true},
    {"WideOddByteLength", Support::ENC_UTF16_LE, u"abcdef", false, 7, "a\0b\0c\0"s.substr(0, 4) + "\0\0"s, 12,
     true},
    {"WideSurrogatePairNeverSplit", Support::ENC_UTF16_LE, u"A\U0001F600", true, 3, "A\0\0\0"s, 3, true},
    {"WideSurrogatePairFits", Support::ENC_UTF16_LE, u"A\U0001F600", true, 4, "A\0\x3D\xD8\x00\xDE\0\0"s, 3,
     false},
    {"WideNullText", Support::ENC_UTF16_LE, nullptr, true, 4, "\0\0"s, 0, false},
    {"WideEmptyText", Support::ENC_UTF16_LE, u"", true, 1, "\0\0"s, 0, false},
    {"WideZeroLength", Support::ENC_UTF16_LE, u"abc", true, 0, ""s, 3, true},
    {"NarrowFits", Support::ENC_UTF8, u"caf\u00E9", false, 6, "caf\xC3\xA9\0"s, 5, false},
    {"NarrowTwoByteCharacterNeverSplit", Support::ENC_UTF8, u"caf\u00E9", false, 5, "caf\0"s, 5, true},
    {"NarrowFourByteCharacterNeverSplit", Support::ENC_UTF8, u"x\U0001F600", false, 5, "x\0"s, 5, true},
    {"NarrowThreeByteCharacters", Support::ENC_UTF8, u"\u20AC\u20AC", false, 6, "\xE2\x82\xAC\0"s, 6, true},
};

TEST(CopyStringToOutputBuffer, CutsOnWholeCharactersAndReportsTheFullLength) {
    for (const CopyCase& c : kCopyCases) {
        SCOPED_TRACE(c.name);
        ScopedPlatform platform(c.encoding);
        unsigned char buffer[32];
        std::memset(buffer, kCanary, sizeof(buffer));
        RecordingWarningListener listener;
        bool truncated = !c.truncated;
        SQLINTEGER length = -99;
        const SQLINTEGER answered = CopyStringToOutputBuffer(orvex_wstring(c.text), c.inCharacters, buffer,
                                                             c.bufferLength, &length, &listener, &truncated);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), c.written.size()), c.written);
        const size_t limit = c.inCharacters ? c.bufferLength * 2u : c.bufferLength;
        for (size_t i = limit; i < sizeof(buffer); ++i) {
            ASSERT_EQ(buffer[i], kCanary) << "byte " << i << " written past the buffer";
        }
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(answered, c.length);
        EXPECT_EQ(truncated, c.truncated);
        ASSERT_EQ(listener.posted.size(), c.truncated ? 1u : 0u);
        if (c.truncated) {
            EXPECT_EQ(listener.posted[0].diagState, Support::DIAG_STR_RIGHT_TRUNCATED);
            EXPECT_EQ(listener.posted[0].componentId, Support::ODBC_COMPONENT_ID);
            EXPECT_EQ(listener.posted[0].key, orvex_wstring(u"StrRightTruncWarn"));
            EXPECT_EQ(listener.posted[0].row, -1);
            EXPECT_EQ(listener.posted[0].column, -1);
        }
    }
}

TEST(CopyStringToOutputBuffer, NullBufferReportsOnlyTheLength) {
    ScopedPlatform platform;
    for (SQLSMALLINT bufferLength : {SQLSMALLINT{0}, SQLSMALLINT{4}, SQLSMALLINT{-1}, SQLSMALLINT{SQL_NTS}}) {
        SCOPED_TRACE(bufferLength);
        RecordingWarningListener listener;
        bool truncated = true;
        SQLSMALLINT length = 0;
        CopyStringToOutputBuffer(orvex_wstring(u"abcdefghij"), false, nullptr, bufferLength, &length,
                                 &listener, &truncated);
        EXPECT_EQ(length, 20);
        EXPECT_FALSE(truncated);
        EXPECT_TRUE(listener.posted.empty());
    }
}

TEST(CopyStringToOutputBuffer, NegativeBufferLengthsAreRejectedBeforeAnyWrite) {
    ScopedPlatform platform;
    for (SQLSMALLINT bufferLength : {SQLSMALLINT{-1}, SQLSMALLINT{SQL_NTS}, SQLSMALLINT{-32768}}) {
        SCOPED_TRACE(bufferLength);
        unsigned char buffer[8];
        std::memset(buffer, kCanary, sizeof(buffer));
        SQLSMALLINT length = -99;
        try {
            CopyStringToOutputBuffer(orvex_wstring(u"abc"), true, buffer, bufferLength, &length, nullptr,
                                     nullptr);
            ADD_FAILURE() << "expected HY090";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(e.GetDiagState(), 83);  // HY090
            EXPECT_EQ(e.GetSourceComponentId(), Support::ODBC_COMPONENT_ID);
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidStrOrBuffLen"));
        }
        EXPECT_EQ(buffer[0], kCanary);
        EXPECT_EQ(length, -99);
    }
}

TEST(CopyStringToOutputBuffer, ALengthTooLargeForASmallCellIsCappedNotWrapped) {
    ScopedPlatform platform;
    const orvex_wstring text('x', 40000);
    SQLSMALLINT length = 0;
    bool truncated = false;
    char16_t buffer[8];
    CopyStringToOutputBuffer(text, true, buffer, SQLSMALLINT{8}, &length, nullptr, &truncated);
    EXPECT_EQ(length, 32767);
    EXPECT_TRUE(truncated);
    SQLINTEGER wide = 0;
    CopyStringToOutputBuffer(text, false, nullptr, SQLINTEGER{0}, &wide, nullptr, nullptr);
    EXPECT_EQ(wide, 80000);
}

TEST(DataWarningOrError, CarriesItsKindAndTheODBCComponent) {
    const DataWarningOrError warning(false, Support::DIAG_STR_RIGHT_TRUNCATED, u"StrRightTruncWarn", 3, 2);
    EXPECT_FALSE(warning.IsError());
    EXPECT_EQ(warning.GetSourceComponentId(), Support::ODBC_COMPONENT_ID);
    EXPECT_EQ(warning.GetRowNumber(), 3);
    EXPECT_EQ(warning.GetColumnNumber(), 2);
    const DataWarningOrError error(true, static_cast<Support::DiagState>(31), u"NullIndPtrNotSupplied", 1, 4);
    EXPECT_TRUE(error.IsError());
    EXPECT_EQ(error.GetDiagState(), 31);
}

}  // namespace
}  // namespace Orvex::ODBC
