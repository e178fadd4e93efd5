// Long values as applications read them through the unixODBC Driver Manager: SQLGetData called again
// and again with a small buffer, narrow and wide. Every cut piece fills its buffer but the terminator,
// splitting a UTF-8 sequence or a surrogate pair where the buffer ends, the pieces join to the value
// exactly, the reads end, and no value is longer than the column size SQLDescribeCol gives for it.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AsciiCase.h"
#include "Support/orvex_wstring.h"
#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/GetDataPieces.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;

// 3,000 characters, none of them repeated in a row, so that a piece read twice or skipped shows.
std::string LongText() {
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += static_cast<char>('a' + (i * 7) % 26);
    }
    return text;
}

std::string Repeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

std::string Upper(std::string text) {
    Support::ToUpperAsciiInPlace(text);
    return text;
}

// The characters of UTF-8 text.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        count += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

// Where two long texts part, for a message of one line.
std::string FirstDifference(const std::string& got, const std::string& expected) {
    if (got == expected) {
        return "";
    }
    const auto parting = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    return std::to_string(got.size()) + " bytes for " + std::to_string(expected.size()) +
           ", the first difference at byte " + std::to_string(parting.first - got.begin());
}

// One column of the current row read in pieces of pieceBytes bytes (terminator included), as UTF-8; a
// failed read fails the test.
std::string ReadInPieces(DriverManagerStatement& statement, SQLUSMALLINT column, SQLSMALLINT cType,
                         SQLLEN pieceBytes) {
    // A reader that takes pieces as long as they come would never stop on a value served again from
    // its start; a 3,000-character value in 1-character pieces needs fewer calls than this.
    const EndToEnd::PiecesRead read =
        EndToEnd::ReadPieces(statement.Handle(), column, cType, pieceBytes, 20000);
    EXPECT_EQ(read.failure, "");
    if (read.isNull || !read.failure.empty()) {
        return "<NULL>";
    }
    if (cType != SQL_C_WCHAR) {
        return read.bytes;
    }
    const std::u16string wide(reinterpret_cast<const char16_t*>(read.bytes.data()), read.bytes.size() / 2);
    return Support::orvex_wstring(wide).GetAsEncodedString(Support::ENC_UTF8);
}

class EngineStorePieces : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_connection.Connected()) << m_connection.Error();
        Run("CREATE TABLE s (id INTEGER, v VARCHAR(8000))");
        Run("INSERT INTO s VALUES (1, '" + LongText() + "')");
    }

    void Run(const std::string& sql) {
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
            << sql.substr(0, 80) << ": " << statement.Error();
    }

    // The first row of a query, each column read in pieces; each value is checked against the size
    // its column is described with.
    std::vector<std::string> PieceRow(const std::string& sql, SQLSMALLINT cType, SQLLEN pieceBytes) {
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        // A wide reader runs the statement through the wide call too, so that its texts are wide.
        std::u16string wide = Support::orvex_wstring(sql).GetAsWString();
        EXPECT_TRUE(SQL_SUCCEEDED(
            cType == SQL_C_WCHAR
                ? SQLExecDirectW(statement.Handle(), reinterpret_cast<SQLWCHAR*>(wide.data()), SQL_NTS)
                : SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
            << statement.Error();
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        std::vector<std::string> row;
        if (!SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
            return row;
        }
        for (SQLUSMALLINT column = 1; column <= columns; ++column) {
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT digits = 0;
            SQLSMALLINT nullable = 0;
            SQLDescribeCol(statement.Handle(), column, nullptr, 0, nullptr, &type, &size, &digits, &nullable);
            row.push_back(ReadInPieces(statement, column, cType, pieceBytes));
            EXPECT_LE(Characters(row.back()), size) << "column " << column << " is longer than described";
        }
        return row;
    }

    static constexpr int kPiecesNoPort = 0;
    DriverManagerConnection m_connection{kPiecesNoPort, ""};
};

// String functions, and CASE, COALESCE and UNION over long text, in pieces of 1,000 bytes, narrow and
// wide, and in pieces of a few characters.
TEST_F(EngineStorePieces, LongValuesJoinFromTheirPieces) {
    const std::string v = LongText();
    const std::string face = "\xF0\x9F\x98\x80";
    // Pieces of a few bytes only where a cut could fall inside a character; numbers are never read in
    // pieces (a buffer too small for one is 22003).
    enum Pieces { Large, AlsoSmall, Whole };
    struct Case {
        std::string sql;
        std::vector<std::string> row;
        Pieces pieces;
    };
    std::string replaced;
    for (const char c : v) {
        replaced += c == 'a' ? std::string("AA") : std::string(1, c);
    }
    const std::vector<Case> cases = {
        {"SELECT {fn UCASE(v)}, {fn LCASE(v)} FROM s", {Upper(v), v}, Large},
        {"SELECT v || 'x', {fn CONCAT(v, 'y')} FROM s", {v + "x", v + "y"}, Large},
        {"SELECT {fn REPEAT('ab', 2000)}, {fn REPEAT(v, 2)} FROM s", {Repeated("ab", 2000), v + v}, Large},
        {"SELECT {fn LEFT(v, 2500)}, {fn RIGHT(v, 2999)}, {fn SUBSTRING(v, 2, 2900)} FROM s",
         {v.substr(0, 2500), v.substr(1), v.substr(1, 2900)},
         Large},
        {"SELECT {fn REPLACE(v, 'a', 'AA')}, {fn INSERT(v, 3, 1, 'xyz')}, {fn LTRIM(v)}, {fn RTRIM(v)} FROM "
         "s",
         {replaced, v.substr(0, 2) + "xyz" + v.substr(3), v, v},
         Large},
        {"SELECT {fn REPEAT('" + face + "', 1000)}, {fn LTRIM({fn REPEAT('a" + face + "', 500)})} FROM s",
         {Repeated(face, 1000), Repeated("a" + face, 500)},
         AlsoSmall},
        {"SELECT COALESCE(v, 'x'), CASE WHEN id = 1 THEN v ELSE 'x' END FROM s", {v, v}, Large},
        {"SELECT v FROM s UNION SELECT 'x' FROM s ORDER BY 1", {v}, Large},
        {"SELECT id, v FROM s UNION ALL SELECT 2, 'x' FROM s ORDER BY 1", {"1", v}, Large},
        // A sort keeps the first bytes of a long value in its row; a character must not be lost
        // where they end.
        {"SELECT {fn REPEAT('ab" + face + "', 1000)} FROM s ORDER BY 1",
         {Repeated("ab" + face, 1000)},
         AlsoSmall},
        {"SELECT 5, 99999, 9223372036854775807 FROM s", {"5", "99999", "9223372036854775807"}, Whole},
    };
    for (const Case& c : cases) {
        for (const SQLSMALLINT cType : {SQL_C_CHAR, SQL_C_WCHAR}) {
            std::vector<SQLLEN> sizes = {c.pieces == Whole ? SQLLEN{100} : SQLLEN{1000}};
            if (c.pieces == AlsoSmall) {
                // Room for one UTF-8 character and a half, or three UTF-16 units.
                sizes.push_back(cType == SQL_C_WCHAR ? 8 : 7);
            }
            for (const SQLLEN piece : sizes) {
                SCOPED_TRACE(c.sql.substr(0, 70) + (cType == SQL_C_WCHAR ? " wide" : " narrow") + " in " +
                             std::to_string(piece) + "-byte pieces");
                EXPECT_EQ(PieceRow(c.sql, cType, piece), c.row);
            }
        }
    }
}

// Every cut piece is its buffer less the terminator, whatever falls at its end: the unit below is 13
// UTF-8 bytes and 7 UTF-16 units, both prime, so that the cuts of one value fall at every byte of its
// 2-, 3- and 4-byte characters and between the halves of its surrogate pairs; the value is longer than
// the largest buffer. Plain columns, functions computed per row, a sort and DISTINCT; 2- and 3-byte
// narrow buffers take one or two bytes a call and still come to the end.
TEST_F(EngineStorePieces, EveryPieceFillsItsBuffer) {
    const std::string unit = "ab\xC3\xA9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::string upperUnit = "AB\xC3\x89\xC3\x89\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::string v = Repeated(unit, 400);
    Run("CREATE TABLE p (id INTEGER, v VARCHAR(2500))");
    Run("INSERT INTO p VALUES (1, '" + v + "')");
    const std::vector<SQLLEN> every = {2, 3, 4, 5, 6, 7, 9, 10, 18, 33, 61, 102, 256, 1000, 4096};
    const std::vector<SQLLEN> some = {2, 4, 5, 9, 61, 4096};
    struct Case {
        std::string sql;
        std::string value;
        const std::vector<SQLLEN>& sizes;
    };
    const std::vector<Case> cases = {
        {"SELECT v FROM p", v, every},
        {"SELECT {fn UCASE(v)} FROM p", Repeated(upperUnit, 400), every},
        {"SELECT {fn REPLACE(v, 'b', 'B')} FROM p", Repeated("aB" + unit.substr(2), 400), some},
        {"SELECT {fn CONCAT(v, 'z')} FROM p", v + "z", some},
        {"SELECT {fn SUBSTRING(v, 2, 2400)} FROM p", v.substr(1), some},
        {"SELECT CASE WHEN id = 1 THEN v END FROM p", v, some},
        {"SELECT v FROM p ORDER BY v", v, some},
        {"SELECT DISTINCT v FROM p", v, some},
    };
    for (const Case& c : cases) {
        for (const SQLSMALLINT cType : {SQL_C_CHAR, SQL_C_WCHAR}) {
            for (const SQLLEN piece : c.sizes) {
                // A wide buffer below 4 bytes holds no code unit beside its terminator.
                if (cType == SQL_C_WCHAR && piece < 4) {
                    continue;
                }
                SCOPED_TRACE(c.sql + (cType == SQL_C_WCHAR ? " wide" : " narrow") + " in " +
                             std::to_string(piece) + "-byte pieces");
                const std::vector<std::string> row = PieceRow(c.sql, cType, piece);
                ASSERT_EQ(row.size(), 1u);
                EXPECT_EQ(FirstDifference(row[0], c.value), "");
            }
        }
    }
}

// A function's value read in pieces is computed once per row, not once per piece: 6,400 characters in
// pieces of one UTF-16 unit or three bytes take about as long as the copies, where computing REPLACE
// anew for each of thousands of pieces took minutes.
TEST_F(EngineStorePieces, FunctionComputedOncePerRow) {
    const std::string v = Repeated(LongText().substr(0, 3200), 2);
    Run("CREATE TABLE r (v VARCHAR(8000))");
    Run("INSERT INTO r VALUES ('" + v + "')");
    std::string replaced;
    for (const char c : v) {
        replaced += c == 'a' ? std::string("AA") : std::string(1, c);
    }
    const struct {
        const char* sql;
        std::string value;
    } cases[] = {
        {"SELECT {fn REPLACE(v, 'a', 'AA')} FROM r", replaced},
        {"SELECT {fn UCASE(v)} FROM r", Upper(v)},
    };
    for (const auto& c : cases) {
        for (const SQLSMALLINT cType : {SQL_C_CHAR, SQL_C_WCHAR}) {
            SCOPED_TRACE(std::string(c.sql) + (cType == SQL_C_WCHAR ? " wide" : " narrow"));
            DriverManagerStatement statement(m_connection);
            std::string text = c.sql;
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
                << statement.Error();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(statement.Handle()))) << statement.Error();
            const EndToEnd::PiecesRead read =
                EndToEnd::ReadPieces(statement.Handle(), 1, cType, 4, 20000,
                                     std::chrono::steady_clock::now() + std::chrono::seconds(10));
            ASSERT_EQ(read.failure, "");
            const std::string expected =
                cType == SQL_C_WCHAR ? EndToEnd::WideBytes(Support::orvex_wstring(c.value).GetAsWString())
                                     : c.value;
            EXPECT_TRUE(read.bytes == expected) << read.bytes.size() << " bytes for " << expected.size();
        }
    }
}

// pyodbc takes a cut piece as its buffer less the terminator, and its buffers are its own.
TEST(EngineStorePyodbcPieces, PyodbcReadsLongTextWhole) {
    std::string output;
    EXPECT_TRUE(EndToEnd::PyodbcPiecesPass(
        "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=0;AuthMech=0;ThriftTransport=0;", "engine", output))
        << output;
}

// A result that cannot keep to its described size fails, naming the function, rather than giving the
// application more characters than it made room for.
TEST_F(EngineStorePieces, ValueLongerThanItsDescriptionFails) {
    for (const char* sql : {"SELECT {fn REPEAT('ab', 3000)} FROM s", "SELECT {fn REPEAT(v, 3)} FROM s"}) {
        SCOPED_TRACE(sql);
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        SQLRETURN rc = SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        if (SQL_SUCCEEDED(rc)) {
            rc = SQLFetch(statement.Handle());
        }
        std::vector<char> cell(20000);
        SQLLEN indicator = 0;
        if (SQL_SUCCEEDED(rc)) {
            rc = SQLGetData(statement.Handle(), 1, SQL_C_CHAR, cell.data(), static_cast<SQLLEN>(cell.size()),
                            &indicator);
        }
        EXPECT_EQ(rc, SQL_ERROR);
        EXPECT_EQ(statement.Error().substr(0, 5), "22003") << statement.Error();
        EXPECT_NE(statement.Error().find("REPEAT"), std::string::npos) << statement.Error();
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
