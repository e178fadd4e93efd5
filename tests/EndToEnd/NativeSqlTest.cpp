// SQLNativeSql answers with the text the server would be sent for a statement, without running it.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"
#include "SQLEngine/AETree/SmallStack.h"

namespace Orvex::EndToEnd {
namespace {

using NativeSql = StepSuite;

std::string NativeSqlOf(const DriverManagerConnection& connection, const std::string& sql,
                        SQLRETURN& out_rc) {
    SQLCHAR text[2048] = {};
    SQLINTEGER length = 0;
    out_rc = SQLNativeSql(connection.Handle(), StepText(sql), SQL_NTS, text, sizeof text, &length);
    return std::string(reinterpret_cast<const char*>(text));
}

TEST_F(NativeSql, GivesTheTextTheServerWouldRun) {
    struct NativeSqlCase {
        const char* keys;
        const char* sql;
        // Pieces the answer holds in this order; the answer is exactly the first when there is one.
        std::vector<std::string> pieces;
        bool exact;
    };
    const NativeSqlCase cases[] = {
        {"",
         "SELECT TOP 2 {fn UCASE(name)} AS n FROM small ORDER BY id DESC",
         {"SELECT ", "UCASE(", "`small`", "ORDER BY", "DESC", "LIMIT 2"},
         false},
        {"", "SELECT name FROM small WHERE name = 'it''s'", {"`small`", "'it\\'s'"}, false},
        {"UseNativeQuery=1;", "SELECT TOP 2 name FROM small;", {"SELECT TOP 2 name FROM small "}, true},
        {"", "show tables", {"show tables"}, true},
    };
    for (const NativeSqlCase& c : cases) {
        SCOPED_TRACE(c.sql);
        auto connection = Connect(c.keys);
        SQLRETURN rc = SQL_ERROR;
        const std::string native = NativeSqlOf(*connection, c.sql, rc);
        ASSERT_EQ(rc, SQL_SUCCESS) << Diagnostics(SQL_HANDLE_DBC, connection->Handle());
        if (c.exact) {
            EXPECT_EQ(native, c.pieces.front());
            continue;
        }
        size_t at = 0;
        for (const std::string& piece : c.pieces) {
            at = native.find(piece, at);
            ASSERT_NE(at, std::string::npos) << piece << " in " << native;
        }
    }
}

// An application's worker thread may have a stack of 1 MB: a statement of thousands of operands is still
// read and written as HiveQL there.
TEST_F(NativeSql, ADeepStatementIsWrittenOnASmallStack) {
    auto connection = Connect();
    std::u16string sql = u"SELECT id";
    for (int i = 1; i < 3000; ++i) {
        sql += u" + id";
    }
    sql += u" FROM small";
    SQLRETURN rc = SQL_ERROR;
    // The wide call: the text written is longer than the narrow call's conversion buffer takes.
    std::u16string text(1024 * 1024, u'\0');
    SQLINTEGER length = 0;
    SQLEngine::Testing::RunOnSmallStack([&] {
        rc = SQLNativeSqlW(connection->Handle(), reinterpret_cast<SQLWCHAR*>(sql.data()),
                           static_cast<SQLINTEGER>(sql.size()), reinterpret_cast<SQLWCHAR*>(text.data()),
                           static_cast<SQLINTEGER>(text.size()), &length);
    });
    ASSERT_EQ(rc, SQL_SUCCESS) << Diagnostics(SQL_HANDLE_DBC, connection->Handle());
    text.resize(static_cast<size_t>(length));
    size_t operands = 0;
    for (size_t at = text.find(u"`id`"); at != std::u16string::npos; at = text.find(u"`id`", at + 1)) {
        ++operands;
    }
    EXPECT_EQ(operands, 3000u);
}

// A chain of joins, each joining the table once more on the one before it.
std::string JoinChain(int joins) {
    std::string sql = "SELECT t0.name FROM small t0";
    for (int i = 1; i <= joins; ++i) {
        const std::string previous = "t" + std::to_string(i - 1);
        const std::string current = "t" + std::to_string(i);
        sql += " JOIN small " + current + " ON " + previous + ".id = " + current + ".id";
    }
    return sql + " ORDER BY t0.id";
}

// The length of the text the server would be sent; 0 when the call fails.
size_t NativeLength(const DriverManagerConnection& connection, const std::string& sql) {
    const std::u16string wide(sql.begin(), sql.end());
    std::u16string text(8 * 1024 * 1024, u'\0');
    SQLINTEGER length = 0;
    const SQLRETURN rc =
        SQLNativeSqlW(connection.Handle(), reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(wide.data())),
                      static_cast<SQLINTEGER>(wide.size()), reinterpret_cast<SQLWCHAR*>(text.data()),
                      static_cast<SQLINTEGER>(text.size()), &length);
    EXPECT_EQ(rc, SQL_SUCCESS) << Diagnostics(SQL_HANDLE_DBC, connection.Handle());
    return rc == SQL_SUCCESS ? static_cast<size_t>(length) : 0;
}

// Each join of a chain adds about as much text as the one before it: ten times the joins, at most ten
// times the text (and the time to write it). The chain runs and joins every row.
TEST_F(NativeSql, AJoinChainIsWrittenInTextLinearInItsLength) {
    auto connection = Connect("DisableTranslatedToOriginalQueryFallback=1;");
    const size_t shorter = NativeLength(*connection, JoinChain(100));
    const size_t longer = NativeLength(*connection, JoinChain(1000));
    ASSERT_GT(shorter, 0u);
    EXPECT_LT(longer, shorter * 11) << shorter << " characters for 100 joins, " << longer << " for 1000";
    DriverManagerStatement statement(*connection);
    // The server's SQLite joins at most 64 tables.
    EXPECT_EQ(QueryRowsStep(statement, JoinChain(60)), (std::vector<StepRow>{{"one"}, {"two"}, {"three"}}));
}

// Nothing runs: the statement's table is still there afterwards, and a short buffer is a truncation.
TEST_F(NativeSql, RunsNothingAndTruncatesToTheBuffer) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE IF NOT EXISTS native_kept (id INT)")))
        << statement.Error();
    SQLRETURN rc = SQL_ERROR;
    NativeSqlOf(*connection, "DROP TABLE native_kept", rc);
    EXPECT_TRUE(SQL_SUCCEEDED(rc)) << Diagnostics(SQL_HANDLE_DBC, connection->Handle());
    DriverManagerStatement check(*connection);
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(check, "SELECT COUNT(*) FROM native_kept"))) << check.Error();

    SQLCHAR text[8] = {};
    SQLINTEGER length = 0;
    EXPECT_EQ(
        SQLNativeSql(connection->Handle(), StepText("show tables"), SQL_NTS, text, sizeof text, &length),
        SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(length, 11);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text)), "show ta");
}

}  // namespace
}  // namespace Orvex::EndToEnd
