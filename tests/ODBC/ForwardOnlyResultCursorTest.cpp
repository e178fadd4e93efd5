#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ODBC/AppDescriptor.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ForwardOnlyResultCursor.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "TestDataStore/TestResult.h"
#include "TestDataStore/TestTables.h"

namespace Orvex::ODBC {
namespace {

using Support::orvex_wstring;
using Testing::ScopedPlatform;

// A cursor over a table of the test data store, with its own ARD and diagnostics.
class CursorFixture {
public:
    explicit CursorFixture(const char16_t* table, int64_t rows = -1, bool ordered = true)
        : m_result(*TestDataStore::TestTables::GetInstance().Find(orvex_wstring(table)), rows),
          ard(0, nullptr, nullptr, nullptr, true, SQL_DESC_ALLOC_AUTO),
          diag(nullptr, orvex_wstring(u""), orvex_wstring(u"")),
          cursor(m_result, diag, false, ordered, 0) {
        diag.SetODBC2Behavior(false);
    }

    // Values are passed by address and pointers as themselves, as the statement layer hands them on.
    void Bind(uint16_t column, int16_t cType, void* data, SQLLEN bufferLength, SQLLEN* indicator) {
        ard.SetField(column, SQL_DESC_CONCISE_TYPE, &cType, 0);
        ard.SetField(column, SQL_DESC_OCTET_LENGTH, &bufferLength, 0);
        ard.SetField(column, SQL_DESC_INDICATOR_PTR, indicator, 0);
        ard.SetField(column, SQL_DESC_OCTET_LENGTH_PTR, indicator, 0);
        ard.SetField(column, SQL_DESC_DATA_PTR, data, 0);
    }
    void SetBindOffset(SQLLEN* offset) { ard.SetField(0, SQL_DESC_BIND_OFFSET_PTR, offset, 0); }
    void SetBindType(SQLULEN size) { ard.SetField(0, SQL_DESC_BIND_TYPE, &size, 0); }

    SQLRETURN Fetch(SQLULEN rowsetSize, SQLUSMALLINT* status = nullptr, SQLULEN* fetched = nullptr) {
        return cursor.FetchScroll(SQL_FETCH_NEXT, 0, rowsetSize, ard, status, fetched);
    }

    // The SQLSTATE of diagnostic record n (from 1), with its row and column numbers.
    std::string Record(int n) {
        SQLWCHAR state[6] = {};
        diag.GetDiagRec(static_cast<SQLSMALLINT>(n), state, nullptr, nullptr, 0, nullptr);
        SQLLEN row = 0;
        SQLINTEGER column = 0;
        diag.GetDiagField(static_cast<SQLSMALLINT>(n), SQL_DIAG_ROW_NUMBER, &row, 0, nullptr);
        diag.GetDiagField(static_cast<SQLSMALLINT>(n), SQL_DIAG_COLUMN_NUMBER, &column, 0, nullptr);
        std::string text;
        for (SQLWCHAR c : state) {
            if (c != 0) {
                text.push_back(static_cast<char>(c));
            }
        }
        return text + " " + std::to_string(row) + " " + std::to_string(column);
    }

    void GetData(uint16_t column, int16_t cType, void* buffer, SQLLEN bufferLength,
                 SQLLEN* lengthOrIndicator) {
        Support::SqlCData target(cType);
        target.GetMetadata().SetOctetLength(static_cast<uint64_t>(bufferLength));
        target.SetDataPointer(buffer);
        cursor.GetData(column, target, lengthOrIndicator);
    }

private:
    TestDataStore::TestResult m_result;

public:
    AppDescriptor ard;
    DiagManager diag;
    ForwardOnlyResultCursor cursor;
};

int32_t StateOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const NoDataException&) {
        return SQL_NO_DATA;
    } catch (const Support::ErrorException& e) {
        return e.GetDiagState();
    }
    return -1;
}

TEST(ForwardOnlyResultCursor, RowsetsRunToTheEndAndThenAnswerNoData) {
    ScopedPlatform platform;
    CursorFixture f(u"bench", 25);
    int32_t ids[10] = {};
    SQLLEN indicators[10] = {};
    f.Bind(1, SQL_C_SLONG, ids, 4, indicators);
    SQLUSMALLINT status[10];
    SQLULEN fetched = 99;
    const struct {
        SQLRETURN rc;
        SQLULEN fetched;
        int32_t firstId;
        int64_t rowNumber;
    } expected[] = {{SQL_SUCCESS, 10, 1, 1}, {SQL_SUCCESS, 10, 11, 11}, {SQL_SUCCESS, 5, 21, -1}};
    for (const auto& e : expected) {
        std::fill(std::begin(status), std::end(status), 77);
        EXPECT_EQ(f.Fetch(10, status, &fetched), e.rc);
        EXPECT_EQ(fetched, e.fetched);
        EXPECT_EQ(ids[0], e.firstId);
        for (SQLULEN i = 0; i < 10; ++i) {
            EXPECT_EQ(status[i], i < e.fetched ? SQL_ROW_SUCCESS : SQL_ROW_NOROW) << i;
        }
        if (e.rowNumber > 0) {
            EXPECT_EQ(f.cursor.GetRowNumber(), e.rowNumber);
        } else {
            EXPECT_EQ(StateOf([&] { f.cursor.GetRowNumber(); }), 42);  // 24000
        }
    }
    EXPECT_EQ(ids[4], 25);
    std::fill(std::begin(status), std::end(status), 77);
    EXPECT_EQ(f.Fetch(10, status, &fetched), SQL_NO_DATA);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(status[0], 77) << "the status array stays untouched";

    CursorFixture empty(u"bench", 0);
    EXPECT_EQ(empty.Fetch(1, nullptr, &fetched), SQL_NO_DATA);
    EXPECT_EQ(StateOf([&] { empty.cursor.GetRowNumber(); }), 42);
}

TEST(ForwardOnlyResultCursor, PlacesRowsByBindTypeAndOffset) {
    ScopedPlatform platform;
    {
        // Column-wise: values 4 bytes apart, indicators 8 bytes apart, both moved by the offset.
        CursorFixture f(u"people");
        std::vector<uint8_t> data(200, 0);
        std::vector<uint8_t> lengths(200, 0);
        SQLLEN offset = 100;
        f.Bind(1, SQL_C_SLONG, data.data(), 4, reinterpret_cast<SQLLEN*>(lengths.data()));
        f.SetBindOffset(&offset);
        EXPECT_EQ(f.Fetch(3), SQL_SUCCESS);
        int32_t third = 0;
        SQLLEN thirdLength = 0;
        std::memcpy(&third, data.data() + 100 + 8, 4);
        std::memcpy(&thirdLength, lengths.data() + 100 + 16, sizeof(SQLLEN));
        EXPECT_EQ(third, 3);
        EXPECT_EQ(thirdLength, 4);
    }
    {
        // Row-wise: one 40-byte structure per row.
        struct Row {
            int32_t id;
            SQLLEN idLength;
            char name[16];
            SQLLEN nameLength;
        };
        static_assert(sizeof(Row) == 40);
        CursorFixture f(u"people");
        Row rows[3] = {};
        f.Bind(1, SQL_C_SLONG, &rows[0].id, 4, &rows[0].idLength);
        f.Bind(2, SQL_C_CHAR, rows[0].name, sizeof(rows[0].name), &rows[0].nameLength);
        f.SetBindType(sizeof(Row));
        // Row 3's name does not fit its 16 bytes.
        EXPECT_EQ(f.Fetch(3), SQL_SUCCESS_WITH_INFO);
        EXPECT_EQ(rows[2].id, 3);
        EXPECT_EQ(rows[1].nameLength, 11);
        EXPECT_STREQ(rows[1].name, "Brahmagupta");
    }
}

// Numbers bound to their own C type are copied as they are: every width, each row at its place in the
// arrays, NULL through the indicator, and a NULL without one still the row's 22002.
TEST(ForwardOnlyResultCursor, NumbersOfTheirOwnTypeArriveWithLengthsAndNulls) {
    ScopedPlatform platform;
    struct Case {
        uint16_t column;
        int16_t cType;
        size_t size;
        int64_t first;
        int64_t second;
    };
    const Case cases[] = {
        {1, SQL_C_BIT, 1, 1, 0},
        {2, SQL_C_STINYINT, 1, 127, -128},
        {3, SQL_C_SSHORT, 2, -1234, 32767},
        {4, SQL_C_SLONG, 4, 123456789, INT32_MIN},
        {5, SQL_C_SBIGINT, 8, INT64_MIN, INT64_MAX},
        {6, SQL_C_FLOAT, 4, 0, 0},
        {7, SQL_C_DOUBLE, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        CursorFixture f(u"types");
        std::vector<uint8_t> data(3 * c.size + 1, 0xEE);
        // An odd offset, which moves the length cells too: application arrays need not be aligned.
        std::vector<uint8_t> lengthCells(3 * sizeof(SQLLEN) + 1, 0);
        SQLLEN offset = 1;
        f.Bind(c.column, c.cType, data.data(), 0, reinterpret_cast<SQLLEN*>(lengthCells.data()));
        f.SetBindOffset(&offset);
        SQLUSMALLINT status[3] = {};
        ASSERT_EQ(f.Fetch(3, status), SQL_SUCCESS);
        SQLLEN lengths[3] = {};
        std::memcpy(lengths, lengthCells.data() + 1, sizeof lengths);
        EXPECT_EQ(lengths[0], static_cast<SQLLEN>(c.size));
        EXPECT_EQ(lengths[1], static_cast<SQLLEN>(c.size));
        EXPECT_EQ(lengths[2], SQL_NULL_DATA);
        EXPECT_EQ(data[0], 0xEE);
        if (c.cType == SQL_C_FLOAT) {
            float values[2] = {};
            std::memcpy(values, data.data() + 1, sizeof values);
            EXPECT_EQ(values[0], 1.5f);
            EXPECT_EQ(values[1], -0.25f);
        } else if (c.cType == SQL_C_DOUBLE) {
            double values[2] = {};
            std::memcpy(values, data.data() + 1, sizeof values);
            EXPECT_EQ(values[0], 3.141592653589793);
            EXPECT_EQ(values[1], -1e300);
        } else {
            for (int row = 0; row < 2; ++row) {
                const uint8_t* at = data.data() + 1 + row * c.size;
                int8_t v8 = 0;
                int16_t v16 = 0;
                int32_t v32 = 0;
                int64_t v64 = 0;
                std::memcpy(c.size == 1   ? static_cast<void*>(&v8)
                            : c.size == 2 ? static_cast<void*>(&v16)
                            : c.size == 4 ? static_cast<void*>(&v32)
                                          : static_cast<void*>(&v64),
                            at, c.size);
                EXPECT_EQ(v8 + v16 + v32 + v64, row == 0 ? c.first : c.second);
            }
        }

        CursorFixture bare(u"types");
        bare.Bind(c.column, c.cType, data.data(), 0, nullptr);
        EXPECT_EQ(bare.Fetch(3, status), SQL_SUCCESS_WITH_INFO);
        EXPECT_EQ(status[1], SQL_ROW_SUCCESS);
        EXPECT_EQ(status[2], SQL_ROW_ERROR);
        EXPECT_EQ(bare.Record(1), "22002 3 " + std::to_string(c.column));
    }
}

TEST(ForwardOnlyResultCursor, RowFailuresBecomeRowStatusesAndDiagnostics) {
    ScopedPlatform platform;
    CursorFixture f(u"people");
    int32_t ids[5] = {};
    char names[5][8] = {};
    f.Bind(1, SQL_C_SLONG, ids, 4, nullptr);
    // Row 4's name is NULL and has no indicator; row 2's and 3's names are cut.
    f.Bind(2, SQL_C_CHAR, names, 8, nullptr);
    SQLUSMALLINT status[5] = {};
    SQLULEN fetched = 0;
    EXPECT_EQ(f.Fetch(5, status, &fetched), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(fetched, 5u);
    const SQLUSMALLINT expected[] = {SQL_ROW_SUCCESS, SQL_ROW_SUCCESS_WITH_INFO, SQL_ROW_SUCCESS_WITH_INFO,
                                     SQL_ROW_ERROR, SQL_ROW_SUCCESS};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(status[i], expected[i]) << i;
    }
    EXPECT_EQ(ids[4], 5) << "rows after a failed one are still written";
    EXPECT_STREQ(names[1], "Brahmag");
    // A cut carries the unknown row number.
    std::multiset<std::string> records;
    for (int n = 1; n <= f.diag.GetRecordCount(); ++n) {
        records.insert(f.Record(n));
    }
    EXPECT_EQ(records, (std::multiset<std::string>{"22002 4 2", "01004 -2 2", "01004 -2 2"}));

    CursorFixture allFail(u"people");
    allFail.Bind(2, SQL_C_CHAR, names, 8, nullptr);
    EXPECT_EQ(allFail.Fetch(3), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(allFail.Fetch(1), SQL_ERROR) << "row 4 alone fails";
}

TEST(ForwardOnlyResultCursor, RefusesAnUnconvertibleBindingBeforeReadingRows) {
    ScopedPlatform platform;
    CursorFixture f(u"people");
    SQLGUID guid;
    SQLLEN indicator = 0;
    f.Bind(3, SQL_C_GUID, &guid, sizeof(guid), &indicator);
    EXPECT_EQ(StateOf([&] { f.Fetch(1); }), 18);  // 07006
    // Rebinding to a type that converts lets the same cursor read the first row.
    SQL_DATE_STRUCT date{};
    f.Bind(3, SQL_C_TYPE_DATE, &date, sizeof(date), &indicator);
    EXPECT_EQ(f.Fetch(1), SQL_SUCCESS);
    EXPECT_EQ(date.year, 1815);
}

TEST(ForwardOnlyResultCursor, GetDataReadsPiecesAndThenAnswersNoData) {
    ScopedPlatform platform;
    CursorFixture f(u"people");
    ASSERT_EQ(f.Fetch(1), SQL_SUCCESS);
    ASSERT_EQ(f.Fetch(1), SQL_SUCCESS);  // Brahmagupta
    char piece[4];
    SQLLEN length = 0;
    // A zero-length probe reports the value's length and leaves the value unread, in either width.
    f.GetData(2, SQL_C_CHAR, piece, 0, &length);
    EXPECT_EQ(length, 11);
    f.GetData(2, SQL_C_WCHAR, piece, 0, &length);
    EXPECT_EQ(length, 22);
    std::string joined;
    std::vector<SQLLEN> lengths;
    for (;;) {
        if (StateOf([&] { f.GetData(2, SQL_C_CHAR, piece, sizeof(piece), &length); }) == SQL_NO_DATA) {
            break;
        }
        joined += piece;
        lengths.push_back(length);
    }
    EXPECT_EQ(joined, "Brahmagupta");
    EXPECT_EQ(lengths, (std::vector<SQLLEN>{SQL_NO_TOTAL, SQL_NO_TOTAL, SQL_NO_TOTAL, 2}));

    int32_t score = 0;
    SQLLEN indicator = 0;
    SQL_NUMERIC_STRUCT number{};
    f.GetData(4, SQL_C_NUMERIC, &number, sizeof(number), &indicator);
    EXPECT_EQ(StateOf([&] { f.GetData(4, SQL_C_SLONG, &score, 0, &indicator); }), SQL_NO_DATA);
}

TEST(ForwardOnlyResultCursor, GetDataRefusesColumnsOutOfTurn) {
    ScopedPlatform platform;
    CursorFixture f(u"people");
    int32_t id = 0;
    SQLLEN indicator = 0;
    f.Bind(1, SQL_C_SLONG, &id, 4, &indicator);
    char text[32];
    EXPECT_EQ(StateOf([&] { f.GetData(2, SQL_C_CHAR, text, sizeof(text), &indicator); }), 19)
        << "before the first fetch no column is readable";
    ASSERT_EQ(f.Fetch(1), SQL_SUCCESS);
    const struct {
        const char* name;
        uint16_t column;
        int16_t cType;
        int32_t state;
    } steps[] = {
        {"bound column", 1, SQL_C_SLONG, 19},
        {"bookmark without bookmarks", 0, SQL_C_SLONG, 19},
        {"past the last column", 5, SQL_C_CHAR, 19},
        {"column 3", 3, SQL_C_CHAR, -1},
        {"back to column 2", 2, SQL_C_CHAR, 19},
        {"column 3 again after the refusal", 3, SQL_C_CHAR, 19},
        {"column 4", 4, SQL_C_CHAR, -1},
        {"column 4 again", 4, SQL_C_CHAR, SQL_NO_DATA},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(StateOf([&] { f.GetData(s.column, s.cType, text, sizeof(text), &indicator); }), s.state);
    }
    // Switching the C type between pieces of one value is refused; the default type continues.
    ASSERT_EQ(f.Fetch(1), SQL_SUCCESS);
    char small[4];
    f.GetData(2, SQL_C_CHAR, small, sizeof(small), &indicator);
    SQLWCHAR wide[4];
    EXPECT_EQ(StateOf([&] { f.GetData(2, SQL_C_WCHAR, wide, sizeof(wide), &indicator); }), 63);  // HY000
    f.GetData(2, SQL_C_DEFAULT, small, sizeof(small), &indicator);
    EXPECT_STREQ(small, "hma");
    // A rowset of several rows leaves nothing for SQLGetData.
    EXPECT_EQ(f.Fetch(2), SQL_SUCCESS);
    EXPECT_EQ(StateOf([&] { f.GetData(2, SQL_C_CHAR, text, sizeof(text), &indicator); }), 98);  // HY109
}

}  // namespace
}  // namespace Orvex::ODBC
