#include "Support/TypedDataWrapper/TrailingBlankTrimmer.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "Support/ErrorException.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::Support {
namespace {

class TrailingBlankTrimmerTest : public testing::Test {
protected:
    void SetUp() override {
        m_metadata = SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_VARBINARY, false, 0);
        m_metadata->SetLengthOrIntervalPrecision(16);
        m_cell = SqlDataFactory::GetInstance().CreateNewSqlData(m_metadata.get());
    }

    SqlData& Holding(const std::string& in_bytes) {
        m_cell->SetNull(false);
        m_cell->SetLength(static_cast<uint32_t>(in_bytes.size()));
        std::memcpy(m_cell->GetBuffer(), in_bytes.data(), in_bytes.size());
        return *m_cell;
    }

    AutoPtr<SqlTypeMetadata> m_metadata;
    AutoPtr<SqlData> m_cell;
};

struct TrailingBlankTrimmerTrimCase {
    EncodingType encoding;
    std::string bytes;
    uint32_t length;
};

TEST_F(TrailingBlankTrimmerTest, FixedWidthVariantsCutBlankUnitsInPlace) {
    const TrailingBlankTrimmerTrimCase cases[] = {
        {ENC_UTF8, std::string("ab \t"), 2},
        {ENC_UTF8, std::string("   "), 0},
        {ENC_UTF8, std::string(""), 0},
        {ENC_UTF8, std::string(" a"), 2},
        {ENC_LATIN1, std::string("\xe9 \t", 3), 1},
        {ENC_UTF16_LE, std::string("A\0 \0\t\0", 6), 2},
        {ENC_UTF16_LE, std::string("A\0B\0C", 5), 4},
        // U+2000 ends in the byte 20 but is not a blank.
        {ENC_UTF16_LE, std::string("\x00\x20", 2), 2},
        {ENC_UTF16_BE, std::string("\0A\0 \0\t", 6), 2},
        {ENC_UTF32_LE, std::string("A\0\0\0 \0\0\0", 8), 4},
        {ENC_UTF32_BE, std::string("\0\0\0A\0\0\0\t\0\0", 10), 4},
        {85, std::string("x  "), 1},
    };
    for (const TrailingBlankTrimmerTrimCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.encoding) + ":" + std::to_string(c.bytes.size()));
        AutoPtr<TrailingBlankTrimmer> trimmer = TrailingBlankTrimmer::Create(c.encoding);
        SqlData& cell = Holding(c.bytes);
        const TrailingBlankTrimmer::Result result = trimmer->Trim(cell);
        EXPECT_EQ(result.first, cell.GetBuffer());
        EXPECT_EQ(result.second, c.length);
    }
}

TEST_F(TrailingBlankTrimmerTest, NullCellGivesNothing) {
    for (EncodingType encoding : {ENC_UTF8, ENC_UTF16_LE, 84}) {
        SqlData& cell = Holding("a  ");
        cell.SetNull(true);
        const TrailingBlankTrimmer::Result result = TrailingBlankTrimmer::Create(encoding)->Trim(cell);
        EXPECT_EQ(result.first, nullptr);
        EXPECT_EQ(result.second, 0u);
    }
}

// Other encodings decode, trim and encode again through the real ICU converters, with and without a
// Platform.
TEST_F(TrailingBlankTrimmerTest, ConverterVariantTrimsMultiByteEncodings) {
    for (bool withPlatform : {false, true}) {
        SCOPED_TRACE(withPlatform);
        AutoPtr<Platform> platform(withPlatform ? new Platform(false) : nullptr);
        struct Case {
            EncodingType encoding;
            std::string bytes;
            std::string expected;
        };
        const Case cases[] = {
            {84, std::string("\xe1\xe2 \t "), std::string("\xe1\xe2")},  // windows-1253
            {66, std::string("\xc1  "), std::string("\xc1")},            // KOI8-R
            {84, std::string(""), std::string("")},
        };
        for (const Case& c : cases) {
            AutoPtr<TrailingBlankTrimmer> own = TrailingBlankTrimmer::Create(c.encoding);
            SqlData& cell = Holding(c.bytes);
            const TrailingBlankTrimmer::Result result = own->Trim(cell);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(result.first), result.second), c.expected);
        }
    }
}

// Re-encoding can take more bytes than the value had: a stateful encoding adds the escape back to
// its initial state, and a byte that does not decode becomes a substitute. The answer must stay
// inside the trimmer's array, which holds only the input's length.
TEST_F(TrailingBlankTrimmerTest, ConverterVariantNeverReportsMoreThanTheInputLength) {
    Platform platform(false);
    struct Case {
        EncodingType encoding;
        std::string bytes;
    };
    const Case cases[] = {
        {24, std::string("\x1b$B\x30\x21")},  // ISO-2022-JP, left in its two-byte state
        {22, std::string("\x81")},            // ISO-2022-KR announces itself first
        {91, std::string("\xff\xfe\x81 ")},
        {19, std::string("ab  ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        AutoPtr<TrailingBlankTrimmer> trimmer = TrailingBlankTrimmer::Create(c.encoding);
        SqlData& cell = Holding(c.bytes);
        const TrailingBlankTrimmer::Result result = trimmer->Trim(cell);
        EXPECT_LE(result.second, c.bytes.size());
        // Reading what was reported must stay inside the array (AddressSanitizer checks).
        std::vector<uint8_t> copy(result.first, result.first + result.second);
    }
    // Outside the numbering there is no converter to trim with.
    for (EncodingType encoding : {EncodingType(-5), EncodingType(200)}) {
        SCOPED_TRACE(encoding);
        EXPECT_THROW(TrailingBlankTrimmer::Create(encoding)->Trim(Holding("a ")), ErrorException);
    }
}

}  // namespace
}  // namespace Orvex::Support
