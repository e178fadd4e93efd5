// Statements parsed on several threads at once give the trees they give on one: scanner and parser
// keep no state outside their own parse.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ParseToText;

const char* const kStatements[] = {
    "SELECT a, b + 1 AS x FROM s.t WHERE a IN (1, 2) ORDER BY a DESC LIMIT 5",
    "SELECT {fn UCASE(n)}, {d '2001-01-01'}, ? FROM t1 LEFT JOIN t2 ON t1.a = t2.a",
    "{? = call p(?, , 3)}",
    "SELECT a FROM t WHERE x > ALL (SELECT b FROM u) AND c LIKE 'x%' ESCAPE '!'",
    "SELECT FROM t",
    "SELECT TOP 1 a FROM t LIMIT 2",
    "CREATE TABLE t (a INTEGER NOT NULL, d INTERVAL DAY(3) TO SECOND(2), PRIMARY KEY (a))",
    "SELECT SQL_FOO",
};

TEST(PSParseThreaded, ThreadsParseAtOnce) {
    std::vector<std::string> expected;
    for (const char* sql : kStatements) {
        expected.push_back(ParseToText(sql));
    }
    constexpr int kThreads = 8;
    constexpr int kRounds = 50;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                for (std::size_t i = 0; i < std::size(kStatements); ++i) {
                    const std::size_t which = (i + static_cast<std::size_t>(t)) % std::size(kStatements);
                    if (ParseToText(kStatements[which]) != expected[which]) {
                        ++mismatches[static_cast<std::size_t>(t)];
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0) << "thread " << t;
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
