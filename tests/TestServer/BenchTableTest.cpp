#include "TestServer/BenchTable.h"

#include <openssl/evp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

// An independent reading of the data set's definition, for the checks below.
std::string ExpectedS(int64_t g) {
    const std::string decimal = std::to_string(g);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(decimal.data(), decimal.size(), digest, &length, EVP_md5(), nullptr);
    char hex[33];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    }
    char text[32];
    std::snprintf(text, sizeof text, "row-%08lld-%.7s", static_cast<long long>(g), hex);
    return text;
}

std::string ExpectedTs(int64_t g) {
    const int64_t micros = g * 1234567;
    const time_t seconds = 1577836800 + micros / 1000000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    std::string fraction = std::to_string(1000000 + micros % 1000000).substr(1);
    while (fraction.size() > 1 && fraction.back() == '0') {
        fraction.pop_back();
    }
    return std::string(text) + "." + fraction;
}

int64_t HourOf(int64_t g) {
    return (1577836800 + g * 1234567 / 1000000) / 3600;
}

TEST(BenchTable, ValuesFollowTheDataSetDefinition) {
    EXPECT_EQ(BenchTable::S(1), "row-00000001-c4ca423");
    // Every length of the hashed decimal text, at both ends.
    for (int64_t g : {1LL, 7LL, 9LL, 10LL, 99LL, 100LL, 999LL, 1000LL, 9999LL, 10000LL, 99999LL, 100000LL,
                      999999LL, 1000000LL}) {
        SCOPED_TRACE(g);
        EXPECT_EQ(BenchTable::S(g), ExpectedS(g));
        EXPECT_EQ(BenchTable::Ts(g), ExpectedTs(g));
    }
    EXPECT_EQ(BenchTable::Ts(1), "2020-01-01 00:00:01.234567");
    EXPECT_EQ(BenchTable::Dec(1), "1234.5678");
    EXPECT_EQ(BenchTable::Dec(1000000), "1234567800.0000");
    EXPECT_EQ(BenchTable::Big(1000000), 2654435761000000LL);
}

class BenchStreamTest : public TestServerTest {};

// Streams the whole table the way a driver does and checks every value; prints the rate.
TEST_F(BenchStreamTest, ClientReadsEveryRowExactly) {
    Hs2Session session(server->Hs2Port());
    hs2::TOperationHandle operation = session.Run("SELECT id, big, d, s, ts, dec FROM bench");
    hs2::TTableSchema schema = session.Schema(operation);
    ASSERT_EQ(schema.columns.size(), 6u);
    EXPECT_EQ(schema.columns[3].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::VARCHAR_TYPE);
    EXPECT_EQ(schema.columns[4].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::TIMESTAMP_TYPE);
    int64_t g = 0;
    const auto start = std::chrono::steady_clock::now();
    while (true) {
        hs2::TFetchResultsResp resp = session.Fetch(operation, 10000);
        ASSERT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
        const auto& c = resp.results.columns;
        ASSERT_EQ(c.size(), 6u);
        ASSERT_EQ(resp.results.startRowOffset, g);
        const size_t rows = c[0].i32Val.values.size();
        for (size_t r = 0; r < rows; ++r) {
            ++g;
            // Cheap checks on every row; the hashed and formatted columns on a sample.
            ASSERT_EQ(c[0].i32Val.values[r], g);
            ASSERT_EQ(c[1].i64Val.values[r], g * 2654435761LL);
            ASSERT_EQ(c[2].doubleVal.values[r], static_cast<double>(g) / 7.0);
            ASSERT_EQ(c[5].stringVal.values[r], std::to_string(g * 12345678 / 10000) + "." +
                                                    std::to_string(10000 + g * 12345678 % 10000).substr(1));
            ASSERT_EQ(c[3].stringVal.values[r].size(), 20u);
            if (g % 997 == 1 || g == BenchTable::kRowCount) {
                ASSERT_EQ(c[3].stringVal.values[r], ExpectedS(g));
                ASSERT_EQ(c[4].stringVal.values[r], ExpectedTs(g));
            }
            // The server renders a timestamp's date and hour once an hour of data: the first row of
            // each hour is where a stale one would show.
            if (HourOf(g) != HourOf(g - 1)) {
                ASSERT_EQ(c[4].stringVal.values[r], ExpectedTs(g));
            }
        }
        if (rows == 0 || !resp.hasMoreRows) {
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(g, BenchTable::kRowCount);
    std::printf("bench: %lld rows in %.2f s, %.0f rows/s (this build)\n", static_cast<long long>(g), seconds,
                static_cast<double>(g) / seconds);
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
