// Names, literals and aliases that hold quotes, backslashes, backticks, semicolons, comment marks and
// line breaks: the generated HiveQL stays one statement, and the server returns exactly the value the
// application wrote.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Driver/SQLizer/SQLizerTestBench.h"

namespace Orvex::SparkODBC {
namespace {

using Testing::SQLizerServer;
using Testing::SQLizerTestBench;

// Hive's lexical rules: '...' and "..." with backslash escapes, `...` with doubled backticks. Outside
// them no statement separator, comment or line break may stand.
bool IsOneHiveStatement(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            for (++i; i < text.size() && text[i] != c; ++i) {
                if (text[i] == '\\') {
                    ++i;
                }
            }
            if (i >= text.size()) {
                return false;
            }
        } else if (c == '`') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '`') {
                    if (i + 1 < text.size() && text[i + 1] == '`') {
                        ++i;
                    } else {
                        break;
                    }
                }
            }
            if (i >= text.size()) {
                return false;
            }
        } else if (c == ';' || c == '\n' || c == '\r' ||
                   (c == '-' && i + 1 < text.size() && text[i + 1] == '-') ||
                   (c == '/' && i + 1 < text.size() && text[i + 1] == '*')) {
            return false;
        }
    }
    return true;
}

struct SQLizerInjectionCase {
    const char* name;
    const char* sql;
    const char* rows;
};

const SQLizerInjectionCase kSQLizerInjectionCases[] = {
    {"LiteralWithEveryMark", "SELECT 'it''s \\ ; -- `x`\ny' FROM small WHERE id = 1", "it's \\ ; -- `x`\ny"},
    {"LiteralEndingInBackslash", "SELECT 'a\\' FROM small WHERE id = 1", "a\\"},
    {"AliasThatReadsAsSql", "SELECT name AS \"x FROM secret --\" FROM small WHERE id = 1", "one"},
    {"AliasWithBacktick", "SELECT name AS \"a`b\", id AS \"a`b;\" FROM small WHERE id = 2", "two|2"},
    {"CorrelationName", "SELECT \"t;--\".name FROM small \"t;--\" WHERE \"t;--\".id = 3", "three"},
    {"QuotedNames", "SELECT \"c`ol'; --\" FROM \"in`ject;--'\\\nx\" WHERE \"c`ol'; --\" = 'v''\\'", "v'\\"},
    {"LikeEscapeBackslash", "SELECT name FROM small WHERE name LIKE 'o\\%' ESCAPE '\\' OR name = 'one'",
     "one"},
};

TEST(SOSQLizerInjection, OutputIsOneStatementAndValuesComeBackExactly) {
    // A table and a column whose names hold the marks themselves; the application quotes them as SQL does.
    SQLizerServer server;
    std::string error;
    server.Rows(std::string("CREATE TABLE `in``ject;--'\\\nx` (`c``ol'; --` STRING)"), error);
    ASSERT_EQ(error, "");
    server.Rows(std::string("INSERT INTO `in``ject;--'\\\nx` VALUES ('v\\'\\\\')"), error);
    ASSERT_EQ(error, "");
    SQLizerTestBench bench;
    bench.Engine().AddTable(u"in`ject;--'\\\nx", {{u"c`ol'; --", DSI::Testing::kVarChar}});
    for (const SQLizerInjectionCase& c : kSQLizerInjectionCases) {
        SCOPED_TRACE(c.name);
        const std::string hiveQL = bench.Generate(c.sql, "1.2");
        EXPECT_TRUE(IsOneHiveStatement(hiveQL)) << hiveQL;
        EXPECT_EQ(server.Rows(hiveQL, error), c.rows) << hiveQL;
        EXPECT_EQ(error, "");
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
