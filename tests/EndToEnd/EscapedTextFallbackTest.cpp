// Text with ODBC escape clauses that the engine refuses still goes to the server, which cannot read the
// escapes: the application is told the engine's reason, not the server's complaint about a brace.
#include <string>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using EscapedTextFallback = StepSuite;

constexpr const char* kEscapedTextNoHiveType = "The server has no type to convert this value to";

TEST_F(EscapedTextFallback, TheEngineReasonIsReported) {
    struct EscapedTextCase {
        const char* sql;
        const char* expected;  // a piece of the error the application reads
    };
    const EscapedTextCase cases[] = {
        {"SELECT {fn CONVERT(id, SQL_DATE)} FROM small", "CONVERT cannot convert the value"},
        {"SELECT { fn CONVERT(id, SQL_NUMERIC) } FROM small WHERE name = '{fn x}'", kEscapedTextNoHiveType},
        // Without an escape clause, or with braces only inside a literal, the server's word stands.
        {"SELEC id FROM small", "The server rejected the statement"},
        {"SELEC '{fn UCASE(x)}' FROM small", "The server rejected the statement"},
    };
    auto connection = Connect();
    for (const EscapedTextCase& c : cases) {
        SCOPED_TRACE(c.sql);
        DriverManagerStatement statement(*connection);
        // Whether the server refuses the text when it is prepared or when it runs, the reason is the same.
        EXPECT_EQ(ExecDirectStep(statement, c.sql), SQL_ERROR);
        EXPECT_NE(statement.Error().find(c.expected), std::string::npos) << statement.Error();
        EXPECT_EQ(statement.Error().find("unrecognized token"), std::string::npos) << statement.Error();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
