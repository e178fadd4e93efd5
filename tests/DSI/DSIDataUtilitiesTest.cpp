#include "DSI/DSIDataUtilities.h"

#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlucode.h>

#include "DSI/DSIException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SqlData;
using Support::SqlTypeMetadata;

// Narrow cells in UTF-8, wide ones in UTF-16LE, restored afterwards.
class CellFixture : public testing::Test {
protected:
    void SetUp() override {
        m_char = orvex_wstring::GetDatabaseCharEncoding();
        m_wchar = orvex_wstring::GetDatabaseWCharEncoding();
        orvex_wstring::SetDatabaseCharEncoding(Support::ENC_UTF8);
        orvex_wstring::SetDatabaseWCharEncoding(Support::ENC_UTF16_LE);
    }
    void TearDown() override {
        orvex_wstring::SetDatabaseCharEncoding(m_char);
        orvex_wstring::SetDatabaseWCharEncoding(m_wchar);
    }

    AutoPtr<SqlData> Cell(int16_t sqlType) {
        m_metadata =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0);
        m_metadata->SetLengthOrIntervalPrecision(1000);
        return Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_metadata.get());
    }

    static std::string Bytes(SqlData& cell) {
        return std::string(static_cast<const char*>(cell.GetBuffer()), cell.GetLength());
    }

    // Reads the whole text in chunks of at most chunk bytes, as SQLGetData does.
    static std::string ReadInChunks(const orvex_wstring& text, SqlData& cell, int64_t chunk) {
        std::string all;
        int64_t offset = 0;
        for (int guard = 0; guard < 1000; ++guard) {
            const bool more = CopyWideStringToSqlData(&text, &cell, offset, chunk);
            EXPECT_TRUE(!more || cell.GetLength() == chunk) << "chunk " << guard;
            all += Bytes(cell);
            offset += cell.GetLength();
            if (!more) {
                return all;
            }
        }
        ADD_FAILURE() << "no end after 1000 chunks";
        return all;
    }

    AutoPtr<SqlTypeMetadata> m_metadata;

private:
    Support::EncodingType m_char = Support::ENC_UTF8;
    Support::EncodingType m_wchar = Support::ENC_UTF16_LE;
};

TEST_F(CellFixture, WideCellChunksEndOnWholeCodeUnits) {
    AutoPtr<SqlData> cell = Cell(SQL_WVARCHAR);
    const orvex_wstring text(u"0123456789");
    EXPECT_TRUE(CopyWideStringToSqlData(&text, cell.get(), 0, 7));
    EXPECT_EQ(cell->GetLength(), 6u);
    EXPECT_EQ(Bytes(*cell), std::string("0\0"
                                        "1\0"
                                        "2\0",
                                        6));
    EXPECT_FALSE(CopyWideStringToSqlData(&text, cell.get(), 6, -1));
    EXPECT_EQ(cell->GetLength(), 14u);
    EXPECT_EQ(Bytes(*cell).substr(0, 2), std::string("3\0", 2));
}

TEST_F(CellFixture, NullTextMakesTheCellNullAndEmptyTextClearsIt) {
    AutoPtr<SqlData> cell = Cell(SQL_VARCHAR);
    const orvex_wstring null;
    EXPECT_FALSE(CopyWideStringToSqlData(&null, cell.get(), 0, -1));
    EXPECT_TRUE(cell->IsNull());
    EXPECT_FALSE(CopyWideStringToSqlData(nullptr, cell.get(), 0, -1));
    EXPECT_TRUE(cell->IsNull());
    const orvex_wstring empty(u"");
    EXPECT_FALSE(CopyWideStringToSqlData(&empty, cell.get(), 0, -1));
    EXPECT_FALSE(cell->IsNull());
    EXPECT_EQ(cell->GetLength(), 0u);
}

// An offset inside a two-byte character starts the output with that character's second byte.
TEST_F(CellFixture, Utf8OffsetInsideACharacterStartsWithItsRemainingBytes) {
    AutoPtr<SqlData> cell = Cell(SQL_VARCHAR);
    const orvex_wstring text(u"a\u00e9b");  // 61 C3 A9 62
    EXPECT_FALSE(CopyWideStringToSqlData(&text, cell.get(), 2, 10));
    EXPECT_EQ(Bytes(*cell),
              "\xA9"
              "b");
    EXPECT_FALSE(CopyWideStringToSqlData(&text, cell.get(), 2, -1));
    EXPECT_EQ(Bytes(*cell),
              "\xA9"
              "b");
}

// Chunks of every small size reassemble the whole text, and each but the last is as long as asked,
// splitting a character where it ends.
TEST_F(CellFixture, ChunksReassembleMultiByteAndSurrogateText) {
    const orvex_wstring text(u"x\u00e9\u20ac\U0001F600y\u00e9\U0001F600\u20acz");
    struct Case {
        int16_t sqlType;
        std::string whole;
    };
    const Case cases[] = {
        {SQL_VARCHAR, text.GetAsEncodedString(Support::ENC_UTF8)},
        {SQL_WVARCHAR, text.GetAsEncodedString(Support::ENC_UTF16_LE)},
    };
    for (const Case& c : cases) {
        for (int64_t chunk = c.sqlType == SQL_WVARCHAR ? 2 : 1; chunk <= 12;
             chunk += c.sqlType == SQL_WVARCHAR ? 2 : 1) {
            SCOPED_TRACE(testing::Message() << c.sqlType << " chunk " << chunk);
            AutoPtr<SqlData> cell = Cell(c.sqlType);
            EXPECT_EQ(ReadInChunks(text, *cell, chunk), c.whole);
        }
    }
}

// Offsets and maximum sizes as callers may pass them: none leads to a length below zero or past the
// largest number.
TEST_F(CellFixture, EveryOffsetAndMaximumGivesABoundedChunk) {
    const orvex_wstring text(u"abc");
    const struct {
        const char* name;
        int16_t sqlType;
        int64_t offset;
        int64_t maximumSize;
        std::string bytes;
        bool more;
    } cases[] = {
        {"wide odd offset, nothing allowed", SQL_WVARCHAR, 1, 0, "", true},
        {"wide odd offset, one byte", SQL_WVARCHAR, 1, 1, std::string(1, '\0'), true},
        {"wide even offset, one byte", SQL_WVARCHAR, 0, 1, "", true},
        {"wide odd offset, no limit", SQL_WVARCHAR, 5, INT64_MAX, std::string(1, '\0'), false},
        {"narrow, nothing allowed", SQL_VARCHAR, 0, 0, "", true},
        {"narrow offset, largest maximum", SQL_VARCHAR, 1, INT64_MAX, "bc", false},
        {"narrow largest offset", SQL_VARCHAR, INT64_MAX, 4, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<SqlData> cell = Cell(c.sqlType);
        EXPECT_EQ(CopyWideStringToSqlData(&text, cell.get(), c.offset, c.maximumSize), c.more);
        EXPECT_EQ(Bytes(*cell), c.bytes);
    }
}

// Chunks asked for in any order, after chunks of the same text or of another, are the encoded text's
// bytes from the offset up to where the maximum reaches.
TEST_F(CellFixture, ChunksInAnyOrderAreTheEncodedBytes) {
    const orvex_wstring text(u"x\u00e9\u20ac\U0001F600y\u00e9\U0001F600\u20acz");
    const orvex_wstring other(u"\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac");
    const struct {
        const orvex_wstring* source;
        int64_t offset;
        int64_t maximumSize;
    } calls[] = {{&text, 0, 5},  {&text, 5, 5},  {&text, 10, 6}, {&text, 3, 4},  {&text, 7, 9},
                 {&other, 0, 7}, {&text, 16, 3}, {&text, 2, 30}, {&other, 6, 5}, {&text, 17, 8}};
    for (const auto& call : calls) {
        SCOPED_TRACE(testing::Message() << call.offset << "+" << call.maximumSize);
        const std::string whole = call.source->GetAsEncodedString(Support::ENC_UTF8);
        const auto size = static_cast<int64_t>(whole.size());
        const int64_t end = std::min(call.offset + call.maximumSize, size);
        AutoPtr<SqlData> cell = Cell(SQL_VARCHAR);
        EXPECT_EQ(CopyWideStringToSqlData(call.source, cell.get(), call.offset, call.maximumSize),
                  end < size);
        EXPECT_EQ(Bytes(*cell), whole.substr(call.offset, end - call.offset));
    }
}

// A long text read in chunks costs about what one copy of it costs, not a conversion from its start
// for every chunk.
TEST_F(CellFixture, ChunkedUtf8CopyCostsItsOwnLength) {
    const std::u16string units(400000, u'\u00e9');
    const orvex_wstring text(units.c_str());
    AutoPtr<SqlData> cell = Cell(SQL_VARCHAR);
    const auto start = std::chrono::steady_clock::now();
    CopyWideStringToSqlData(&text, cell.get(), 0, -1);
    const auto whole = std::chrono::steady_clock::now() - start;
    int64_t offset = 0;
    const auto chunkedStart = std::chrono::steady_clock::now();
    while (CopyWideStringToSqlData(&text, cell.get(), offset, 1000)) {
        offset += cell->GetLength();
    }
    const auto chunked = std::chrono::steady_clock::now() - chunkedStart;
    EXPECT_EQ(offset + cell->GetLength(), 800000u);
    // Reconverting from the start would cost some 400 copies.
    EXPECT_LT(chunked, 40 * whole + std::chrono::milliseconds(100));
}

TEST_F(CellFixture, OffsetPastTheEndWritesNothing) {
    const orvex_wstring text(u"abc");
    for (int16_t sqlType : {SQL_VARCHAR, SQL_WVARCHAR}) {
        SCOPED_TRACE(sqlType);
        AutoPtr<SqlData> cell = Cell(sqlType);
        EXPECT_FALSE(CopyWideStringToSqlData(&text, cell.get(), 100, 4));
        EXPECT_EQ(cell->GetLength(), 0u);
        EXPECT_FALSE(CopyWideStringToSqlData(&text, cell.get(), 100, -1));
        EXPECT_EQ(cell->GetLength(), 0u);
    }
    AutoPtr<SqlData> cell = Cell(SQL_VARCHAR);
    EXPECT_FALSE(CopyCharStringToSqlData("abc", 3, cell.get(), 7, -1));
    EXPECT_EQ(cell->GetLength(), 0u);
}

TEST_F(CellFixture, CharStringChunksIgnoreCharacterBoundaries) {
    AutoPtr<SqlData> cell = Cell(SQL_VARCHAR);
    const std::string bytes = "0123456789";
    EXPECT_TRUE(CopyCharStringToSqlData(bytes.data(), 10, cell.get(), 4, 4));
    EXPECT_EQ(Bytes(*cell), "4567");
    EXPECT_FALSE(CopyCharStringToSqlData(bytes, cell.get(), 4, -1));
    EXPECT_EQ(Bytes(*cell), "456789");
    cell->SetNull(false);
    EXPECT_FALSE(CopyCharStringToSqlData(static_cast<const std::string*>(nullptr), cell.get(), 0, -1));
    EXPECT_TRUE(cell->IsNull());
}

TEST(DSIHex, RoundTripsBytesThroughUpperCaseDigits) {
    const unsigned char bytes[] = {0, 171};
    char out[5] = {'x', 'x', 'x', 'x', 'x'};
    BinaryToHex(bytes, 2, out);
    EXPECT_EQ(std::string(out, 5), "00ABx");

    unsigned char back[2] = {};
    HexToBinary("0aFf", 4, back);
    EXPECT_EQ(back[0], 10);
    EXPECT_EQ(back[1], 255);
}

TEST(DSIHex, BadTextThrowsWithTheCharacterAsWritten) {
    unsigned char out[4] = {};
    try {
        HexToBinary("ABC", 3, out);
        FAIL();
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"DSIHexToBinaryConversionOddLengthError"));
        EXPECT_TRUE(e.GetMessageParams().empty());
    }
    struct Case {
        const char* text;
        const char16_t* parameter;
    };
    for (const Case& c : {Case{"0G", u"G"}, Case{"g0", u"g"}, Case{"12zz", u"z"}}) {
        SCOPED_TRACE(c.text);
        try {
            HexToBinary(c.text, std::char_traits<char>::length(c.text), out);
            FAIL();
        } catch (const DSIException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText(),
                      orvex_wstring(u"DSIHexToBinaryConversionInvalidCharacterError"));
            ASSERT_EQ(e.GetMessageParams().size(), 1u);
            EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(c.parameter));
        }
    }
    EXPECT_EQ(out[0], 0x12);  // the pair before the bad one stays written
}

TEST(DSISqlTypeName, ComesFromTheTypeUtilities) {
    orvex_wstring name;
    GetSqlTypeName(SQL_INTEGER, name);
    EXPECT_EQ(name, orvex_wstring(u"SQL_INTEGER"));
}

}  // namespace
}  // namespace Orvex::DSI
