#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/ThreadedRepeat.h"

namespace Orvex::Support {
namespace {

// Descriptions are copied into the trees and records of statements on many threads: copies of one
// description share its names, whether the factory's or names set on it, and copying, dropping and
// renaming copies at once must neither race nor reach another thread's copy.
TEST(SqlTypeMetadataThreaded, SharedNamesStayIndependentAcrossThreads) {
    AutoPtr<SqlTypeMetadata> ready =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(12, false, 0);
    SqlTypeMetadata renamed(*ready);
    renamed.SetTypeName(orvex_wstring(u"STRING"));
    const int failures = Orvex::Testing::CountFailedRunsOnThreads([&] {
        SqlTypeMetadata a(*ready);
        SqlTypeMetadata b(renamed);
        SqlTypeMetadata c;
        c = b;
        c.SetLocalTypeName(orvex_wstring(u"local"));
        a = c;
        return a.GetLocalTypeName() == orvex_wstring(u"local") &&
               b.GetTypeName() == orvex_wstring(u"STRING") &&
               b.GetLocalTypeName() == orvex_wstring(u"VARCHAR");
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(ready->GetTypeName(), orvex_wstring(u"SQL_VARCHAR"));
    EXPECT_EQ(renamed.GetTypeName(), orvex_wstring(u"STRING"));
}

}  // namespace
}  // namespace Orvex::Support
