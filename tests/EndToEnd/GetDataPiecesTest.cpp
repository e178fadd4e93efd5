// Long text read in pieces on the road to the server, as pyodbc reads it (tests/EndToEnd/GetDataPieces.h):
// every cut piece is its buffer less the terminator, a UTF-8 sequence or a surrogate pair split where
// the buffer ends, on both protocols, narrow and wide, for a plain column and functions the server
// computes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/GetDataPieces.h"
#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

// 13 UTF-8 bytes and 7 UTF-16 units, both prime, so that the cuts fall at every byte of the 2-, 3- and
// 4-byte characters and between the halves of the pair.
const std::string kUnit = "ab\xC3\xA9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
const std::u16string kWideUnit = u"ab\u00E9\u00E9\u20AC\U0001F600";
constexpr int kUnits = 400;

template <class S>
S Repeated(const S& unit, int count) {
    S all;
    for (int i = 0; i < count; ++i) {
        all += unit;
    }
    return all;
}

struct PieceRoad {
    const char* name;
    bool hs1;
    const char* keys;
};
const PieceRoad kPieceRoads[] = {
    {"HiveServer2", false, ""},
    {"HiveServer2, wide column types", false, "UseUnicodeSqlCharacterTypes=1;"},
    {"HiveServer1", true, "SparkServerType=1;"},
};

class GetDataPieces : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new TestServerProcess();
        DriverManagerConnection native(s_server->Hs2Port(), "UseNativeQuery=1;");
        ASSERT_TRUE(native.Connected()) << native.Error();
        const std::vector<std::string> statements = {
            "DROP TABLE IF EXISTS pieces_text", "CREATE TABLE pieces_text (id INT, v STRING)",
            "INSERT INTO pieces_text VALUES (1, '" + Repeated(kUnit, kUnits) + "')"};
        for (const std::string& sql : statements) {
            DriverManagerStatement statement(native);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << statement.Error();
        }
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }

    static TestServerProcess* s_server;
};

TestServerProcess* GetDataPieces::s_server = nullptr;

TEST_F(GetDataPieces, EveryPieceFillsItsBuffer) {
    const std::vector<SQLLEN> every = {2, 3, 4, 5, 6, 7, 9, 10, 18, 33, 61, 102, 256, 1000, 4096};
    const std::vector<SQLLEN> some = {2, 4, 5, 9, 61, 4096};
    struct Case {
        const char* sql;
        // The value narrow and wide; the server's UCASE maps ASCII letters only. The SUBSTRING drops the
        // first character and the last, a pair.
        std::string narrow;
        std::u16string wide;
        const std::vector<SQLLEN>& sizes;
    };
    const std::string v = Repeated(kUnit, kUnits);
    const std::u16string w = Repeated(kWideUnit, kUnits);
    const std::vector<Case> cases = {
        {"SELECT v FROM pieces_text", v, w, every},
        {"SELECT {fn UCASE(v)} FROM pieces_text", Repeated("AB" + kUnit.substr(2), kUnits),
         Repeated(u"AB" + kWideUnit.substr(2), kUnits), some},
        {"SELECT {fn CONCAT(v, 'z')} FROM pieces_text", v + "z", w + u"z", some},
        {"SELECT {fn SUBSTRING(v, 2, 2398)} FROM pieces_text", v.substr(1, v.size() - 5),
         w.substr(1, w.size() - 3), some},
    };
    for (const PieceRoad& road : kPieceRoads) {
        DriverManagerConnection connection(road.hs1 ? s_server->Hs1Port() : s_server->Hs2Port(), road.keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        for (const Case& c : cases) {
            for (const SQLSMALLINT cType : {SQL_C_CHAR, SQL_C_WCHAR}) {
                for (const SQLLEN size : c.sizes) {
                    // A wide buffer below 4 bytes holds no code unit beside its terminator.
                    if (cType == SQL_C_WCHAR && size < 4) {
                        continue;
                    }
                    SCOPED_TRACE(std::string(road.name) + ": " + c.sql +
                                 (cType == SQL_C_WCHAR ? " wide" : " narrow") + " in " +
                                 std::to_string(size) + "-byte pieces");
                    DriverManagerStatement statement(connection);
                    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, c.sql))) << statement.Error();
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(statement.Handle()))) << statement.Error();
                    const PiecesRead read = ReadPieces(statement.Handle(), 1, cType, size, 20000);
                    EXPECT_EQ(read.failure, "");
                    const std::string expected = cType == SQL_C_WCHAR ? WideBytes(c.wide) : c.narrow;
                    // Compared by length and content apart, so that a failure prints one line.
                    EXPECT_EQ(read.bytes.size(), expected.size());
                    EXPECT_TRUE(read.bytes == expected);
                }
            }
        }
    }
}

// A BINARY value read as text is its hexadecimal digits, cut as other text is: every buffer from one
// byte up, narrow and wide (lengths in bytes, odd ones too), gives pieces of the buffer less its
// terminator, a byte's digits split where the buffer ends, that join to the whole text. A buffer with no
// room beside the terminator takes nothing and reports the length of the text; a bound column keeps
// the digits that fit and reports the whole length.
TEST_F(GetDataPieces, BinaryAsTextFillsEveryPiece) {
    const std::string sql = "SELECT c_binary FROM all_types WHERE id = 1";
    const std::string text = "DEADBEEF";
    for (const PieceRoad& road : kPieceRoads) {
        DriverManagerConnection connection(road.hs1 ? s_server->Hs1Port() : s_server->Hs2Port(), road.keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        for (const SQLSMALLINT cType : {SQL_C_CHAR, SQL_C_WCHAR}) {
            const SQLLEN unit = cType == SQL_C_WCHAR ? 2 : 1;
            const std::string expected =
                cType == SQL_C_WCHAR ? WideBytes(std::u16string(text.begin(), text.end())) : text;
            for (SQLLEN size = 1; size <= static_cast<SQLLEN>(expected.size()) + 2 * unit; ++size) {
                SCOPED_TRACE(std::string(road.name) + (cType == SQL_C_WCHAR ? ", wide" : ", narrow") +
                             " in " + std::to_string(size) + "-byte pieces");
                DriverManagerStatement statement(connection);
                ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << statement.Error();
                ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(statement.Handle()))) << statement.Error();
                if (size < 2 * unit) {
                    std::vector<char> tiny(static_cast<size_t>(size), 'x');
                    SQLLEN length = 0;
                    EXPECT_EQ(SQLGetData(statement.Handle(), 1, cType, tiny.data(), size, &length),
                              SQL_SUCCESS_WITH_INFO);
                    EXPECT_EQ(statement.Error().substr(0, 5), "01004");
                    EXPECT_EQ(length, static_cast<SQLLEN>(expected.size()));
                    const PiecesRead rest = ReadPieces(statement.Handle(), 1, cType, 64, 2);
                    EXPECT_EQ(rest.failure, "");
                    EXPECT_EQ(rest.bytes, expected);
                    continue;
                }
                const PiecesRead read = ReadPieces(statement.Handle(), 1, cType, size, 100);
                EXPECT_EQ(read.failure, "");
                EXPECT_EQ(read.bytes, expected);
            }
            DriverManagerStatement bound(connection);
            char cell[7] = {};
            SQLLEN length = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(bound.Handle(), 1, cType, cell, sizeof cell, &length)));
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(bound, sql))) << bound.Error();
            EXPECT_EQ(SQLFetch(bound.Handle()), SQL_SUCCESS_WITH_INFO);
            EXPECT_EQ(length, static_cast<SQLLEN>(expected.size()));
            const size_t kept = (sizeof cell - static_cast<size_t>(unit)) / unit * unit;
            EXPECT_EQ(std::string(cell, kept + unit), expected.substr(0, kept) + std::string(unit, '\0'));
        }
    }
}

// pyodbc takes a cut piece as its buffer less the terminator, and its buffers are its own.
TEST_F(GetDataPieces, PyodbcReadsLongTextWhole) {
    for (const bool hs1 : {false, true}) {
        const std::string connection =
            "DRIVER={OrvexSpark};HOST=127.0.0.1;AuthMech=0;ThriftTransport=0;PORT=" +
            std::to_string(hs1 ? s_server->Hs1Port() : s_server->Hs2Port()) +
            (hs1 ? ";SparkServerType=1;" : ";");
        std::string output;
        EXPECT_TRUE(PyodbcPiecesPass(connection, "server", output)) << connection << "\n" << output;
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
