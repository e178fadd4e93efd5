#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "ODBC/DiagManager.h"
#include "ODBC/ODBCTestSupport.h"

namespace Orvex::ODBC {
namespace {

using Support::orvex_wstring;

// Conversions post warnings on a handle from whatever thread works on it while the application
// reads the records of the same handle: no record may be lost or read half made.
TEST(DiagManagerThreaded, PostsFromSeveralThreadsWhileAnotherReads) {
    Testing::ScopedPlatform platform;
    DiagManager diag(nullptr, orvex_wstring(u""), orvex_wstring(u""));
    constexpr int kPosters = 4;
    constexpr int kPosts = 300;
    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    std::thread reader([&] {
        while (!done.load()) {
            const int32_t count = diag.GetRecordCount();
            if (count > 0) {
                SQLWCHAR state[6] = {};
                SQLWCHAR text[64] = {};
                SQLSMALLINT length = 0;
                const SQLRETURN rc = diag.GetDiagRec(count, state, nullptr, text, 64, &length);
                if (rc != SQL_SUCCESS || length == 0) {
                    ++badReads;
                }
            }
        }
    });
    std::vector<std::thread> posters;
    for (int t = 0; t < kPosters; ++t) {
        posters.emplace_back([&, t] {
            Support::IWarningListener& listener = diag;
            for (int i = 0; i < kPosts; ++i) {
                if (i % 2 == 0) {
                    listener.PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID,
                                         u"StrRightTruncWarn", i, t);
                } else {
                    diag.PostError(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID, u"GenErr", i, t);
                }
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    done = true;
    reader.join();
    EXPECT_EQ(badReads.load(), 0);
    EXPECT_EQ(diag.GetRecordCount(), kPosters * kPosts);
    SQLLEN lastRow = -1;
    for (SQLSMALLINT record = 1; record <= diag.GetRecordCount(); ++record) {
        SQLLEN row = 0;
        ASSERT_EQ(diag.GetDiagField(record, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr), SQL_SUCCESS);
        ASSERT_GE(row, lastRow) << "records come back sorted by row";
        lastRow = row;
    }
}

}  // namespace
}  // namespace Orvex::ODBC
