// A parameter value that cannot be written into the HiveQL text fails its set with one diagnostic
// record: as the execution's error when no set succeeded, as a warning naming the set otherwise.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using ParameterFailureDiagnostics = StepSuite;

SQLINTEGER RecordCount(SQLHSTMT h) {
    SQLINTEGER count = -1;
    SQLGetDiagField(SQL_HANDLE_STMT, h, 0, SQL_DIAG_NUMBER, &count, 0, nullptr);
    return count;
}

std::string RecordState(SQLHSTMT h, SQLSMALLINT record) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[512];
    SQLSMALLINT length = 0;
    SQLGetDiagRec(SQL_HANDLE_STMT, h, record, state, &native, text, sizeof text, &length);
    return reinterpret_cast<const char*>(state);
}

TEST_F(ParameterFailureDiagnostics, EachFailedSetIsReportedOnce) {
    struct FailureCase {
        const char* name;
        SQLSMALLINT sqlType;  // the refused value's
        const char* value;    // two sets: this, then "2"
        SQLULEN sets;
        SQLRETURN expected;
        SQLINTEGER records;
        const char* state;
    };
    const FailureCase cases[] = {
        {"out of range", SQL_INTEGER, "99999999999", 1, SQL_ERROR, 1, "22003"},
        {"a decimal the writer refuses", SQL_DECIMAL, "1.5", 1, SQL_ERROR, 1, "HY000"},
        {"one of two sets", SQL_INTEGER, "99999999999", 2, SQL_SUCCESS_WITH_INFO, 1, "22003"},
    };
    auto connection = Connect();
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverManagerStatement statement(*connection);
        SQLHSTMT h = statement.Handle();
        char values[2][32] = {};
        std::snprintf(values[0], sizeof values[0], "%s", c.value);
        std::snprintf(values[1], sizeof values[1], "2");
        SQLLEN lengths[2] = {SQL_NTS, SQL_NTS};
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(c.sets), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_CHAR, c.sqlType, 10, 1,
                                                   values, sizeof values[0], lengths)));
        EXPECT_EQ(ExecDirectStep(statement, "SELECT name FROM small WHERE id = ?"), c.expected)
            << statement.Error();
        EXPECT_EQ(RecordCount(h), c.records) << statement.Error();
        EXPECT_EQ(RecordState(h, 1), c.state) << statement.Error();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
