#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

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
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                SqlTypeMetadata a(*ready);
                SqlTypeMetadata b(renamed);
                SqlTypeMetadata c;
                c = b;
                c.SetLocalTypeName(orvex_wstring(u"local"));
                a = c;
                if (a.GetLocalTypeName() != orvex_wstring(u"local") ||
                    b.GetTypeName() != orvex_wstring(u"STRING") ||
                    b.GetLocalTypeName() != orvex_wstring(u"VARCHAR")) {
                    ++mismatches;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(ready->GetTypeName(), orvex_wstring(u"SQL_VARCHAR"));
    EXPECT_EQ(renamed.GetTypeName(), orvex_wstring(u"STRING"));
}

}  // namespace
}  // namespace Orvex::Support
