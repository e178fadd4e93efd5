// Statements as deep as the engine builds are written as HiveQL, and as the trace log's XML, on a 1 MB
// stack, as a host application's worker thread may have: neither writer's recursion may grow with the
// depth of the tree on the caller's stack.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Driver/SQLizer/SOAETreeXMLVisitor.h"
#include "tests/Driver/SQLizer/SQLizerTestBench.h"
#include "tests/SQLEngine/AETree/SmallStack.h"

namespace Orvex::SparkODBC {
namespace {

std::string SQLizerRepeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

size_t SQLizerOccurrences(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

TEST(SQLizerDeepTree, DeepStatementsAreWrittenOnASmallStack) {
    struct DeepCase {
        const char* name;
        std::string sql;
        // Written once for every operand: all of the tree reached the text.
        const char* operand;
        size_t operands;
    };
    const DeepCase cases[] = {
        {"PlusChain", "SELECT id" + SQLizerRepeat(" + id", 4999) + " FROM small", "`id`", 5000},
        {"AndChainInWhere", "SELECT name FROM small WHERE id = 0" + SQLizerRepeat(" AND id = 7", 1999), "= 7",
         1999},
        {"AndChainInJoinCondition",
         "SELECT s.name FROM small s JOIN small t ON s.id = t.id" +
             SQLizerRepeat(" AND s.name = t.name", 1999),
         "`name` = ", 1999},
        {"NestedCase",
         "SELECT " + SQLizerRepeat("CASE WHEN id = 1 THEN ", 190) + "1" + SQLizerRepeat(" END", 190) +
             " FROM small",
         "WHEN", 190},
        {"UnionAllChain", "SELECT id FROM small" + SQLizerRepeat(" UNION ALL SELECT id FROM small", 999),
         "FROM `small`", 1000},
    };
    for (const DeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string hiveQL;
        std::string xml;
        SQLEngine::Testing::RunOnSmallStack([&c, &hiveQL, &xml] {
            Testing::SQLizerTestBench bench;
            hiveQL = bench.Generate(c.sql, "1.2");
            // The tree as the trace log shows it.
            SOAETreeXMLVisitor().Write(bench.Engine().Prepare(c.sql), xml);
        });
        EXPECT_EQ(hiveQL.compare(0, 7, "SELECT "), 0) << hiveQL.substr(0, 200);
        EXPECT_EQ(SQLizerOccurrences(hiveQL, c.operand), c.operands);
        EXPECT_EQ(xml.compare(xml.size() - 8, 8, "</QUERY>"), 0) << xml.substr(0, 200);
    }
}

// The text of a chain four times as long must take about four times as long to write, not sixteen:
// no level may copy the text of the levels below it. Each level adds a long literal, so that copying
// would outweigh the work every level does anyway; the best of three runs stands for each length.
TEST(SQLizerDeepTree, TextIsWrittenInTimeLinearInTheDepth) {
    Testing::SQLizerTestBench bench;
    const std::string term = " AND name = '" + std::string(1000, 'q') + "'";
    auto secondsToWrite = [&bench, &term](int terms) {
        const std::string sql = "SELECT id FROM small WHERE id = 0" + SQLizerRepeat(term, terms);
        std::unique_ptr<SOSQLizer> sqlizer = bench.MakeSQLizer(sql, "1.2");
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            std::string text;
            const auto start = std::chrono::steady_clock::now();
            sqlizer->Generate(text);
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            best = std::min(best, spent.count());
            EXPECT_EQ(SQLizerOccurrences(text, std::string(1000, 'q')), static_cast<size_t>(terms));
        }
        return best;
    };
    const double shorter = secondsToWrite(250);
    const double longer = secondsToWrite(1000);
    EXPECT_LT(longer, 8 * shorter) << "250 terms: " << shorter << " s; 1,000 terms: " << longer << " s";
}

}  // namespace
}  // namespace Orvex::SparkODBC
