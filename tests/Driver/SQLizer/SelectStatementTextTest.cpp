// The server clients' test of whether a text is a query, which decides whether they probe its result
// columns with a LIMIT 0 copy.
#include <string>

#include <gtest/gtest.h>

#include "Driver/SQLizer/SOSQLizer.h"

namespace Orvex::SparkODBC {
namespace {

TEST(SelectStatementText, IsSelectAfterWhiteSpaceInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"SELECT 1", true},
        {"  \n select x", true},
        {"\t\v\f\rSeLeCt", true},
        {"SELECTED", true},
        {"SELEC", false},
        {"(SELECT 1)", false},
        {"", false},
        {"   ", false},
        {"WITH x AS (SELECT 1) SELECT 1", false},
        {"INSERT INTO t SELECT 1", false},
    };
    for (const auto& [text, isSelect] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IsSelectStatement(text), isSelect);
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
