#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "ODBC/DataWarningOrError.h"
#include "ODBC/MakeValueWriters.h"
#include "ODBC/ODBCTestSupport.h"
#include "ODBC/TranscodePieceWriter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "TestDataStore/FixedTable.h"
#include "TestDataStore/TestResult.h"

namespace Orvex::ODBC {
namespace {

using Testing::RecordingWarningListener;
using Testing::ScopedPlatform;

constexpr uint16_t kInteger = 1;
constexpr uint16_t kVarchar = 2;
constexpr uint16_t kWVarchar = 3;
constexpr uint16_t kVarbinary = 4;
constexpr uint16_t kDate = 5;

// The table is made here, with the encodings the driver sets at start-up (wide columns in UTF-16).
TestDataStore::FixedTable& Table() {
    static TestDataStore::FixedTable* s_table = [] {
        Support::orvex_wstring::SetDatabaseCharEncoding(Support::ENC_UTF8);
        Support::orvex_wstring::SetDatabaseWCharEncoding(Support::ENC_UTF16_LE);
        return new TestDataStore::FixedTable(
            u"writers",
            {{SQL_INTEGER, u"i", 0, 0, true},
             {SQL_VARCHAR, u"v", 64, 0, true},
             {SQL_WVARCHAR, u"w", 64, 0, true},
             {SQL_VARBINARY, u"b", 16, 0, true},
             {SQL_TYPE_DATE, u"d", 0, 0, true}},
            {{u"123456789", u"plain ASCII text", u"gr\u00fc\u00dfe \u4e16\u754c \U0001F600", u"0102",
              u"2024-02-29"},
             {nullptr, nullptr, nullptr, nullptr, nullptr}});
    }();
    return *s_table;
}

// A result standing on row 1 (values) or 2 (NULLs).
class TypesRow {
public:
    explicit TypesRow(int row) : m_result(Table(), -1) {
        for (int i = 0; i < row; ++i) {
            m_result.Move(DSI::FETCH_NEXT, 0);
        }
    }
    DSI::IResult& Get() { return m_result; }

private:
    TestDataStore::TestResult m_result;
};

Support::SqlCData MakeTarget(int16_t cType, std::vector<uint8_t>& buffer) {
    Support::SqlCData target(cType);
    target.GetMetadata().SetOctetLength(buffer.size());
    target.SetDataPointer(buffer.data());
    return target;
}

// Every piece SQLGetData returns for a value, until the writer reports that nothing remains.
struct Pieces {
    std::string bytes;
    std::vector<SQLLEN> lengths;
    size_t warnings = 0;
};

Pieces ReadInPieces(uint16_t column, int16_t cType, size_t bufferSize, size_t terminator) {
    TypesRow row(1);
    RecordingWarningListener listener;
    auto writer = MakeResultPiecewiseWriter(listener, column, row.Get(), false);
    std::vector<uint8_t> buffer(bufferSize, 0xAB);
    Support::SqlCData target = MakeTarget(cType, buffer);
    writer->SetTarget(&target);
    Pieces pieces;
    for (int guard = 0; guard < 1000; ++guard) {
        SQLLEN length = 0;
        const bool more = writer->WritePiece(&length, &length, 1);
        pieces.lengths.push_back(length);
        // A cut piece is the buffer less its terminator, in whole code units, a character split where
        // it ends, as applications take it; binary as hexadecimal text too, a byte's digits split
        // where it ends. The last piece ends at its length.
        const size_t room = (bufferSize - terminator) / terminator * terminator;
        const size_t text = more ? room : static_cast<size_t>(length);
        for (size_t i = 0; i < terminator; ++i) {
            EXPECT_EQ(buffer[text + i], 0) << "the terminator of piece " << guard;
        }
        pieces.bytes.append(reinterpret_cast<const char*>(buffer.data()), text);
        if (!more) {
            break;
        }
    }
    pieces.warnings = listener.posted.size();
    return pieces;
}

std::string Utf16Bytes(const std::u16string& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

TEST(PiecewiseValueWriter, PiecesJoinToTheWholeValueForEveryBufferSize) {
    ScopedPlatform platform;
    const std::u16string wide = u"gr\u00fc\u00dfe \u4e16\u754c \U0001F600";
    const struct {
        const char* name;
        uint16_t column;
        int16_t cType;
        size_t terminator;
        std::string expected;
        size_t smallestBuffer;
    } cases[] = {
        {"narrow copy", kVarchar, SQL_C_CHAR, 1, "plain ASCII text", 2},
        {"wide copy", kWVarchar, SQL_C_WCHAR, 2, Utf16Bytes(wide), 4},
        // A converted piece splits a character as a copied one does.
        {"wide to narrow", kWVarchar, SQL_C_CHAR, 1,
         "gr\xc3\xbc\xc3\x9f"
         "e \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x98\x80",
         2},
        {"binary as hex", kVarbinary, SQL_C_CHAR, 1, "0102", 2},
        {"binary as wide hex", kVarbinary, SQL_C_WCHAR, 2, Utf16Bytes(u"0102"), 4},
        {"binary", kVarbinary, SQL_C_BINARY, 1, "\x01\x02", 1},
    };
    for (const auto& c : cases) {
        for (size_t size = c.smallestBuffer; size <= c.expected.size() + 2 * c.terminator; ++size) {
            SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(size));
            // Binary targets have no terminator: the piece is the buffer.
            const size_t terminator = c.cType == SQL_C_BINARY ? 1 : c.terminator;
            if (c.cType == SQL_C_BINARY) {
                TypesRow row(1);
                RecordingWarningListener listener;
                auto writer = MakeResultPiecewiseWriter(listener, c.column, row.Get(), false);
                std::vector<uint8_t> buffer(size);
                Support::SqlCData target = MakeTarget(c.cType, buffer);
                writer->SetTarget(&target);
                std::string joined;
                bool more = true;
                while (more) {
                    SQLLEN length = 0;
                    more = writer->WritePiece(&length, &length, 1);
                    joined.append(reinterpret_cast<const char*>(buffer.data()),
                                  more ? size : static_cast<size_t>(length));
                }
                EXPECT_EQ(joined, c.expected);
                continue;
            }
            const Pieces pieces = ReadInPieces(c.column, c.cType, size, terminator);
            EXPECT_EQ(pieces.bytes, c.expected);
            EXPECT_EQ(pieces.warnings, pieces.lengths.size() - 1);
            for (size_t i = 0; i + 1 < pieces.lengths.size(); ++i) {
                EXPECT_EQ(pieces.lengths[i], SQL_NO_TOTAL);
            }
        }
    }
}

// The converting writer reads its source in chunks cut by bytes; a chunk that ends inside a surrogate
// pair leaves the pair to the next one, so the converter never sees half of it, whatever the pieces.
TEST(PiecewiseValueWriter, ConvertedChunksNeverHandTheConverterHalfACharacter) {
    ScopedPlatform platform;
    const std::string expected =
        "gr\xc3\xbc\xc3\x9f"
        "e \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x98\x80";
    for (const int64_t chunk : {4, 6, 8, 10}) {
        for (size_t size = 2; size <= 8; ++size) {
            SCOPED_TRACE("chunk " + std::to_string(chunk) + ", buffer " + std::to_string(size));
            TypesRow row(1);
            RecordingWarningListener listener;
            auto owner = MakeResultPiecewiseWriter(listener, kWVarchar, row.Get(), false);
            TranscodePieceWriter writer(*owner, owner->GetSource(), SQL_C_CHAR, false, Support::ENC_UTF16_LE,
                                        Support::ENC_UTF8, chunk, 1000);
            std::vector<uint8_t> buffer(size, 0xAB);
            Support::SqlCData target = MakeTarget(SQL_C_CHAR, buffer);
            writer.SetTarget(&target);
            writer.Restart();
            std::string joined;
            bool more = true;
            for (int guard = 0; more && guard < 100; ++guard) {
                SQLLEN length = 0;
                more = writer.WritePiece(&length, &length, 1);
                joined.append(reinterpret_cast<const char*>(buffer.data()),
                              more ? size - 1 : static_cast<size_t>(length));
            }
            EXPECT_EQ(joined, expected);
        }
    }
}

// Before every piece a call whose buffer holds only the terminator: it copies nothing, reports the bytes
// still to come, and the next piece goes on where the last one ended.
TEST(PiecewiseValueWriter, CallThatFitsNoCharacterReportsWhatRemains) {
    ScopedPlatform platform;
    const struct {
        const char* name;
        uint16_t column;
        int16_t cType;
        size_t terminator;
        std::string expected;
    } cases[] = {
        {"narrow copy", kVarchar, SQL_C_CHAR, 1, "plain ASCII text"},
        {"wide copy", kWVarchar, SQL_C_WCHAR, 2, Utf16Bytes(u"gr\u00fc\u00dfe \u4e16\u754c \U0001F600")},
        {"wide to narrow", kWVarchar, SQL_C_CHAR, 1,
         "gr\xc3\xbc\xc3\x9f"
         "e \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x98\x80"},
        {"binary as hex", kVarbinary, SQL_C_CHAR, 1, "0102"},
        {"binary as wide hex", kVarbinary, SQL_C_WCHAR, 2, Utf16Bytes(u"0102")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypesRow row(1);
        RecordingWarningListener listener;
        auto writer = MakeResultPiecewiseWriter(listener, c.column, row.Get(), false);
        std::vector<uint8_t> tiny(c.terminator, 0xAB);
        std::vector<uint8_t> buffer(6, 0xAB);
        Support::SqlCData tinyTarget = MakeTarget(c.cType, tiny);
        Support::SqlCData target = MakeTarget(c.cType, buffer);
        std::string joined;
        bool more = true;
        for (int guard = 0; more && guard < 100; ++guard) {
            SQLLEN length = 0;
            writer->SetTarget(&tinyTarget);
            EXPECT_TRUE(writer->WritePiece(&length, &length, 1));
            EXPECT_EQ(length, static_cast<SQLLEN>(c.expected.size() - joined.size()));
            writer->SetTarget(&target);
            more = writer->WritePiece(&length, &length, 1);
            const size_t text = more ? (buffer.size() - c.terminator) / c.terminator * c.terminator
                                     : static_cast<size_t>(length);
            joined.append(reinterpret_cast<const char*>(buffer.data()), text);
        }
        EXPECT_EQ(joined, c.expected);
    }
}

TEST(PiecewiseValueWriter, NarrowPiecesFollowTheBufferAndWarnOnEveryCut) {
    ScopedPlatform platform;
    const Pieces pieces = ReadInPieces(kVarchar, SQL_C_CHAR, 4, 1);
    EXPECT_EQ(pieces.bytes, "plain ASCII text");
    EXPECT_EQ(pieces.lengths,
              (std::vector<SQLLEN>{SQL_NO_TOTAL, SQL_NO_TOTAL, SQL_NO_TOTAL, SQL_NO_TOTAL, SQL_NO_TOTAL, 1}));
    EXPECT_EQ(pieces.warnings, 5u);
}

TEST(PiecewiseValueWriter, BoundColumnIsCutOnceAndReportsItsFullLength) {
    ScopedPlatform platform;
    const struct {
        uint16_t column;
        int16_t cType;
        size_t size;
        SQLLEN fullLength;
        std::string kept;
    } cases[] = {
        {kVarchar, SQL_C_CHAR, 5, 16, std::string("plai\0", 5)},
        {kVarchar, SQL_C_CHAR, 64, 16, std::string("plain ASCII text\0", 17)},
        // Odd room: the cut keeps whole code units.
        {kWVarchar, SQL_C_WCHAR, 7, 22, Utf16Bytes(u"gr") + std::string(2, '\0')},
        {kWVarchar, SQL_C_CHAR, 8, 19,
         std::string("gr\xc3\xbc\xc3\x9f"
                     "e\0",
                     8)},
        {kVarbinary, SQL_C_CHAR, 4, 4, std::string("010\0", 4)},
        {kVarbinary, SQL_C_WCHAR, 7, 8, Utf16Bytes(u"01") + std::string(2, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TypesRow row(1);
        RecordingWarningListener listener;
        auto writer = MakeResultPiecewiseWriter(listener, c.column, row.Get(), true);
        std::vector<uint8_t> buffer(c.size, 0xAB);
        Support::SqlCData target = MakeTarget(c.cType, buffer);
        writer->SetTarget(&target);
        SQLLEN length = 0;
        SQLLEN indicator = 99;
        writer->Restart();
        const bool cut = writer->WriteRow(&length, &indicator, 1);
        EXPECT_EQ(cut, static_cast<size_t>(c.fullLength) + 1 > c.size);
        EXPECT_EQ(length, c.fullLength);
        EXPECT_EQ(indicator, 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), c.kept.size()), c.kept);
        EXPECT_TRUE(listener.posted.empty()) << "a bound cut is reported by the caller";
    }
}

TEST(ValueWriters, NullNeedsAnIndicator) {
    ScopedPlatform platform;
    for (const uint16_t column : {kInteger, kVarchar, kVarbinary}) {
        SCOPED_TRACE(column);
        TypesRow row(2);
        RecordingWarningListener listener;
        std::vector<uint8_t> buffer(16);
        Support::SqlCData target = MakeTarget(column == kInteger ? SQL_C_LONG : SQL_C_CHAR, buffer);
        SQLLEN indicator = 0;
        if (column == kInteger) {
            auto writer = MakeResultWholeWriter(listener, column, row.Get());
            writer->SetTarget(&target);
            writer->Write(&indicator, &indicator, 1);
            EXPECT_EQ(indicator, SQL_NULL_DATA);
            try {
                writer->Write(nullptr, nullptr, 7);
                ADD_FAILURE() << "NULL written without an indicator";
            } catch (const DataWarningOrError& e) {
                EXPECT_TRUE(e.IsError());
                EXPECT_EQ(e.GetDiagState(), 31);  // 22002
                EXPECT_EQ(e.GetRowNumber(), 7);
                EXPECT_EQ(e.GetColumnNumber(), column);
            }
        } else {
            auto writer = MakeResultPiecewiseWriter(listener, column, row.Get(), false);
            writer->SetTarget(&target);
            EXPECT_FALSE(writer->WritePiece(&indicator, &indicator, 1));
            EXPECT_EQ(indicator, SQL_NULL_DATA);
            writer->Restart();
            EXPECT_THROW(writer->WritePiece(nullptr, nullptr, 1), DataWarningOrError);
        }
    }
}

TEST(WholeValueWriter, WritesTextWithATerminatorAndKeepsItsConverter) {
    ScopedPlatform platform;
    TypesRow row(1);
    RecordingWarningListener listener;
    auto writer = MakeResultWholeWriter(listener, kInteger, row.Get());
    std::vector<uint8_t> text(16, 0xAB);
    Support::SqlCData asText = MakeTarget(SQL_C_CHAR, text);
    writer->SetTarget(&asText);
    SQLLEN length = 0;
    EXPECT_FALSE(writer->Write(&length, nullptr, 1));
    EXPECT_EQ(length, 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(text.data()), "123456789");

    int32_t number = 0;
    Support::SqlCData asLong(SQL_C_LONG);
    asLong.SetDataPointer(&number);
    writer->SetTarget(&asLong);
    EXPECT_FALSE(writer->Write(&length, nullptr, 1));
    EXPECT_EQ(number, 123456789);
    EXPECT_EQ(length, 4);

    auto date = MakeResultWholeWriter(listener, kDate, row.Get());
    std::vector<uint8_t> dateText(11, 0xAB);
    Support::SqlCData dateTarget = MakeTarget(SQL_C_CHAR, dateText);
    date->SetTarget(&dateTarget);
    date->Write(&length, nullptr, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(dateText.data()), "2024-02-29");
}

}  // namespace
}  // namespace Orvex::ODBC
