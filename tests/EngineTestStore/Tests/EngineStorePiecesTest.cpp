// Long values as applications read them through the unixODBC Driver Manager: SQLGetData called again
// and again with a small buffer, narrow and wide. The pieces must join to the value exactly, a wide
// piece never ends between the two halves of a surrogate pair, the reads end, and no value is longer
// than the column size SQLDescribeCol gives for it.
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AsciiCase.h"
#include "Support/orvex_wstring.h"
#include "tests/EndToEnd/DriverManagerSession.h"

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

// One column of the current row read in pieces of pieceBytes bytes (terminator included), as UTF-8;
// a piece that breaks a rule fails the test.
std::string ReadInPieces(DriverManagerStatement& statement, SQLUSMALLINT column, SQLSMALLINT cType,
                         SQLLEN pieceBytes) {
    const SQLLEN unit = cType == SQL_C_WCHAR ? 2 : 1;
    std::vector<char> buffer(static_cast<std::size_t>(pieceBytes));
    std::string narrow;
    std::u16string wide;
    // A reader that takes pieces as long as they come would never stop on a value served again from
    // its start; a 3,000-character value in 1-character pieces needs fewer calls than this.
    for (int calls = 0; calls < 20000; ++calls) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(statement.Handle(), column, cType, buffer.data(), pieceBytes, &indicator);
        if (rc == SQL_NO_DATA) {
            break;
        }
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
        if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA) {
            return "<NULL>";
        }
        const SQLLEN room = pieceBytes - unit;
        const SQLLEN bytes = rc == SQL_SUCCESS || indicator == SQL_NO_TOTAL || indicator > room
                                 ? (rc == SQL_SUCCESS ? indicator : room)
                                 : indicator;
        if (cType == SQL_C_WCHAR) {
            const auto* units = reinterpret_cast<const char16_t*>(buffer.data());
            // Pieces are copied whole, so the one that fills the room may still end short of it.
            std::u16string piece(units, static_cast<std::size_t>(bytes / 2));
            piece = std::u16string(piece.c_str());
            EXPECT_FALSE(rc != SQL_SUCCESS && !piece.empty() && piece.back() >= 0xD800 &&
                         piece.back() <= 0xDBFF)
                << "a piece ends inside a surrogate pair after " << wide.size() << " units";
            wide += piece;
        } else {
            narrow += std::string(buffer.data(), static_cast<std::size_t>(bytes)).c_str();
        }
        if (rc == SQL_SUCCESS) {
            return cType == SQL_C_WCHAR ? Support::orvex_wstring(wide).GetAsEncodedString(Support::ENC_UTF8)
                                        : narrow;
        }
    }
    ADD_FAILURE() << "the pieces never end";
    return "<endless>";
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
