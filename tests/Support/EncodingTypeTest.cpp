#include "Support/EncodingType.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/StartupInitException.h"
#include "Support/StartupTrace.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

void ExpectNotRecognised(const std::string& name) {
    SCOPED_TRACE(name);
    try {
        GetEncodingFromName(name);
        FAIL() << "expected EncodingNotRecog";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("EncodingNotRecog"));
        EXPECT_EQ(e.GetDiagState(), DIAG_GENERAL_ERROR);
        EXPECT_EQ(e.GetSourceComponentId(), SUPPORT_COMPONENT_ID);
        EXPECT_FALSE(e.HasMessageParams());
    }
}

TEST(EncodingType, NamesResolveWithoutRegardToAsciiCase) {
    struct Case {
        const char* name;
        EncodingType expected;
    };
    const Case cases[] = {
        {"UTF-8", 0},
        {"utf-8", 0},
        {"uTf-8", 0},
        {"latin1", 5},
        {"LATIN1", 5},
        {"LaTiN1", 5},
        {"windows-949-2000", 91},
        {"jis_encoding", 17},
        {"JIS_ENCODING", 17},
        {"macintosh", 40},
        {"ISO-646-IRV", 20},
        {"iso-8859-1", 5},  // alias of latin1
        {"ibm-5348", 6},
        {"windows-1252", 6},
        {"ascii", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetEncodingFromName(c.name), c.expected);
    }
    ExpectNotRecognised("UTF-16");
    ExpectNotRecognised("UTF-32");
    ExpectNotRecognised("no-such-encoding");
    ExpectNotRecognised("");
}

TEST(EncodingType, EveryTableNameRoundTripsAndOpensInIcu) {
    for (EncodingType e = 0; e <= ENC_LAST; ++e) {
        SCOPED_TRACE(GetEncodingName(e));
        EXPECT_EQ(GetEncodingFromName(GetEncodingName(e)), e);
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(GetEncodingName(e), &status);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        ucnv_close(converter);
    }
    EXPECT_EQ(GetEncodingName(-1), nullptr);
    EXPECT_EQ(GetEncodingName(94), nullptr);
}

TEST(EncodingType, RangeCheck) {
    CheckEncodingType(0);
    CheckEncodingType(93);
    EXPECT_THROW(CheckEncodingType(94), ErrorException);
    EXPECT_THROW(CheckEncodingType(-1), ErrorException);
}

TEST(EncodingType, NulTerminatedByteLength) {
    const char16_t utf16[] = {u'A', u'B', 0};
    EXPECT_EQ(GetEncodedByteLength(utf16, ENC_UTF16_LE), 4);
    const char utf16be[] = {0, 'A', 0, 'B', 0, 0};
    EXPECT_EQ(GetEncodedByteLength(utf16be, ENC_UTF16_BE), 4);
    // A zero byte inside a code unit does not end the text.
    const char utf16leHigh[] = {0, 1, 'A', 0, 0, 0};
    EXPECT_EQ(GetEncodedByteLength(utf16leHigh, ENC_UTF16_LE), 4);
    const char32_t utf32[] = {U'x', U'\U0001F600', 0};
    EXPECT_EQ(GetEncodedByteLength(utf32, ENC_UTF32_LE), 8);
    EXPECT_EQ(GetEncodedByteLength("", ENC_UTF8), 0);
    EXPECT_EQ(GetEncodedByteLength("ab\0c", ENC_LATIN1), 2);
}

TEST(EncodingInfo, FactsFollowTheRulesAndNeverUnderstateIcu) {
    EXPECT_EQ(EncodingInfo::GetNumBytesInCodeUnit(93), 1);
    EXPECT_EQ(EncodingInfo::GetNumBytesInCodeUnit(-1), 1);
    EXPECT_EQ(EncodingInfo::GetNumBytesInCodeUnit(ENC_UTF16_BE), 2);
    EXPECT_EQ(EncodingInfo::GetNumBytesInCodeUnit(ENC_UTF32_LE), 4);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsPerChar(ENC_UTF8), 4);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsPerChar(ENC_UTF16_LE), 2);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsPerChar(ENC_UTF32_LE), 1);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsPerChar(16), 2);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsPerChar(ENC_LATIN1), 1);
    // The stateful encodings need room for their escape sequences.
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsPerChar(17), 6);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsPerChar(19), 3);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsPerChar(22), 8);
    EXPECT_EQ(EncodingInfo::GetMaxBytesPerChar(ENC_UTF16_LE), 4);
    EXPECT_EQ(EncodingInfo::GetMaxBytesPerChar(ENC_UTF32_BE), 4);
    for (EncodingType e = 0; e <= ENC_LAST; ++e) {
        SCOPED_TRACE(GetEncodingName(e));
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(GetEncodingName(e), &status);
        ASSERT_TRUE(U_SUCCESS(status));
        EXPECT_GE(EncodingInfo::GetMaxBytesPerChar(e), ucnv_getMaxCharSize(converter));
        ucnv_close(converter);
    }

    EXPECT_TRUE(EncodingInfo::IsAsciiCompatible(ENC_UTF8));
    EXPECT_TRUE(EncodingInfo::IsAsciiCompatible(ENC_CP1252));
    EXPECT_TRUE(EncodingInfo::IsAsciiCompatible(89));
    EXPECT_FALSE(EncodingInfo::IsAsciiCompatible(ENC_UTF16_LE));
    EXPECT_FALSE(EncodingInfo::IsAsciiCompatible(41));
    EXPECT_FALSE(EncodingInfo::IsAsciiCompatible(84));
    EXPECT_FALSE(EncodingInfo::IsAsciiCompatible(90));

    uint8_t width = 0;
    uint8_t low = 9;
    EncodingInfo::GetCodeUnitLayout(ENC_UTF32_BE, width, low);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(low, 3);
    EncodingInfo::GetCodeUnitLayout(ENC_UTF16_LE, width, low);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(low, 0);
}

// Read as the program starts: other tests change these encodings, and no test order is promised.
struct StartEncodings {
    EncodingType databaseChar = orvex_wstring::GetDatabaseCharEncoding();
    EncodingType driverManager = orvex_wstring::GetDriverManagerEncoding();
    EncodingType ansi = orvex_wstring::GetAnsiEncoding();
    EncodingType databaseWChar = orvex_wstring::GetDatabaseWCharEncoding();
};
const StartEncodings kStartEncodings;

TEST(EncodingType, ProcessWideEncodingsStartAsUtf8) {
    EXPECT_EQ(kStartEncodings.databaseChar, ENC_UTF8);
    EXPECT_EQ(kStartEncodings.driverManager, ENC_UTF8);
    EXPECT_EQ(kStartEncodings.ansi, ENC_UTF8);
    EXPECT_EQ(kStartEncodings.databaseWChar, ENC_UTF8);
}

// Restores the process-wide encodings a test changes.
class AnsiEncodingTest : public ::testing::Test {
protected:
    void TearDown() override {
        orvex_wstring::InitializeAnsiEncoding(ENC_UTF8);
        orvex_wstring::SetDriverManagerEncoding(ENC_UTF8);
        SetTraceToStdErr(false);
    }
};

TEST_F(AnsiEncodingTest, DetectionTakesIcuDefault) {
    orvex_wstring::InitializeAnsiEncoding(ENC_CP1252);
    EXPECT_EQ(orvex_wstring::GetAnsiEncoding(), ENC_CP1252);
    orvex_wstring::InitializeAnsiEncoding(ENC_DETECT);
    EXPECT_EQ(orvex_wstring::GetAnsiEncoding(), GetEncodingFromName(ucnv_getDefaultName()));
}

TEST_F(AnsiEncodingTest, NarrowTextDecodesInTheAnsiEncoding) {
    orvex_wstring::InitializeAnsiEncoding(ENC_LATIN1);
    EXPECT_EQ(orvex_wstring("caf\xe9"), orvex_wstring(u"caf\u00e9"));
    EXPECT_EQ(orvex_wstring(u"caf\u00e9").GetAsEncodedString(orvex_wstring::GetAnsiEncoding()), "caf\xe9");
}

TEST_F(AnsiEncodingTest, RejectsEncodingsThatGarbleAsciiText) {
    orvex_wstring::InitializeAnsiEncoding(ENC_CP1252);
    for (EncodingType e :
         {ENC_UTF16_LE, ENC_UTF32_BE, EncodingType(41) /* IBM037 */, EncodingType(67) /* HZ-GB-2312 */}) {
        SCOPED_TRACE(GetEncodingName(e));
        try {
            orvex_wstring::InitializeAnsiEncoding(e);
            FAIL() << "expected a rejection";
        } catch (const StartupInitException& ex) {
            EXPECT_EQ(ex.GetMessageKeyOrText(), orvex_wstring("UnsupportedAnsiEncoding"));
            ASSERT_EQ(ex.GetMessageParams().size(), 1u);
            EXPECT_EQ(ex.GetMessageParams()[0], orvex_wstring(GetEncodingName(e)));
        }
        EXPECT_EQ(orvex_wstring::GetAnsiEncoding(), ENC_CP1252);
    }
    EXPECT_THROW(orvex_wstring::InitializeAnsiEncoding(94), ErrorException);
    EXPECT_EQ(orvex_wstring::GetAnsiEncoding(), ENC_CP1252);
    // Multi-byte code pages whose ASCII range is ASCII are fine.
    orvex_wstring::InitializeAnsiEncoding(23);  // EUC-KR
    EXPECT_EQ(orvex_wstring::GetAnsiEncoding(), 23);
}

TEST_F(AnsiEncodingTest, TraceWritesLinesOnlyWhileSwitchedOn) {
    testing::internal::CaptureStderr();
    TraceToStdErr("off");
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    SetTraceToStdErr(true);
    TraceToStdErr("abc");
    orvex_wstring::InitializeAnsiEncoding(ENC_UTF8);
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written,
              "abc\norvex_wstring::InitializeAnsiEncoding()\norvex_wstring::SetDriverManagerEncoding()\n");
    EXPECT_EQ(orvex_wstring::GetDriverManagerEncoding(), ENC_UTF16_LE);
}

// A column size counts characters: a surrogate pair or a four-byte sequence is one, and a character cut
// at a piece's end is held back whole.
TEST(EncodingInfo, CharactersAndUnfinishedTailsOfUnicodeText) {
    struct TextCase {
        const char* name;
        std::string bytes;
        EncodingType encoding;
        int64_t characters;
        int64_t tail;
    };
    const TextCase cases[] = {
        {"Utf8Mixed", "a\xc3\xa9\xe4\xb8\x96\xf0\x9f\x8e\x89", ENC_UTF8, 4, 0},
        {"Utf8CutAfterLead", "a\xc3", ENC_UTF8, 2, 1},
        {"Utf8CutInsideFour", "a\xf0\x9f\x8e", ENC_UTF8, 2, 3},
        {"Utf8OnlyFollowers", "\x8e\x89", ENC_UTF8, 0, 0},
        {"Utf16LePair", std::string("a\0\x3c\xd8\x89\xdf", 6), ENC_UTF16_LE, 2, 0},
        {"Utf16LeCutPair", std::string("a\0\x3c\xd8", 4), ENC_UTF16_LE, 2, 2},
        {"Utf16LeCutUnit", std::string("a\0\x3c", 3), ENC_UTF16_LE, 1, 1},
        {"Utf16LeCutPairAndUnit", std::string("a\0\x3c\xd8\x89", 5), ENC_UTF16_LE, 2, 3},
        {"Utf16BePair", std::string("\0a\xd8\x3c\xdf\x89", 6), ENC_UTF16_BE, 2, 0},
        {"Utf32", std::string("a\0\0\0\x89\xf3\x01\0\x01", 9), ENC_UTF32_LE, 2, 1},
        {"OneBytePerCharacter", "\xe9t\xe9", ENC_LATIN1, 3, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = static_cast<int64_t>(c.bytes.size());
        EXPECT_EQ(EncodingInfo::CountCharacters(c.bytes.data(), size, c.encoding), c.characters);
        EXPECT_EQ(EncodingInfo::UnfinishedTailLength(c.bytes.data(), size, c.encoding), c.tail);
    }
}

}  // namespace
}  // namespace Orvex::Support
