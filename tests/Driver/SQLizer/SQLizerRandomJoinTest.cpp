// Seeded random join trees, nested to either side in parentheses, of every join type, with equality
// and other conditions, alone or in a FROM list, under SELECT * and other select lists, written as
// HiveQL and run by the test server: the rows must be SQLite's for the statement as written.
// ORVEX_SQLIZER_RANDOM_JOINS sets the number of statements for a longer run by hand.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Driver/SQLizer/SQLizerJoinFixture.h"

namespace Orvex::SparkODBC {
namespace {

class SQLizerRandomJoin : public Testing::SQLizerJoinFixture {};

// A join tree over the aliases [first, last): its text and the aliases it holds.
struct RandomJoinTree {
    std::string text;
    std::vector<std::string> aliases;
};

class RandomJoinWriter {
public:
    explicit RandomJoinWriter(uint32_t seed) : m_random(seed) {}

    std::string Statement() {
        m_next = 0;
        // At times a FROM list of such trees: the engine reads a join after a comma as one item, where
        // SQLite reads it as joined to all before it, which differs for a RIGHT or FULL join, so such an
        // item (and any other at times) stands in parentheses.
        const int items = Pick(0, 2) == 0 ? Pick(2, 3) : 1;
        std::string from;
        std::vector<std::string> aliases;
        for (int item = 0; item < items; ++item) {
            const RandomJoinTree tree = Tree(items == 1 ? Pick(2, 5) : Pick(1, 3));
            const bool outerOnTheRight =
                tree.text.find("RIGHT") != std::string::npos || tree.text.find("FULL") != std::string::npos;
            const bool parenthesised =
                item > 0 && tree.aliases.size() > 1 && (outerOnTheRight || Pick(0, 1) == 0);
            from += (item == 0 ? "" : ", ") + (parenthesised ? "(" + tree.text + ")" : tree.text);
            aliases.insert(aliases.end(), tree.aliases.begin(), tree.aliases.end());
        }
        std::string select;
        // * most often over a list, where it once showed the generator's derived table.
        const int shape = items > 1 && Pick(0, 1) == 0 ? 1 : Pick(0, 4);
        if (shape == 0) {
            select = "COUNT(*)";
        } else if (shape == 1) {
            select = "*";
        } else {
            for (const std::string& alias : aliases) {
                if (select.empty() || Pick(0, 2) == 0) {
                    select += (select.empty() ? "" : ", ") + alias + ".k";
                }
            }
        }
        // A condition across the list makes the generator carry the keys it reads through a derived
        // table, which * must not show.
        const std::string where =
            items > 1 && Pick(0, 2) != 0 ? " WHERE " + aliases.front() + ".k = " + aliases.back() + ".k" : "";
        return "SELECT " + select + " FROM " + from + where;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    const std::string& Any(const std::vector<std::string>& aliases) {
        return aliases[static_cast<size_t>(Pick(0, static_cast<int>(aliases.size()) - 1))];
    }

    RandomJoinTree Tree(int leaves) {
        if (leaves == 1) {
            static const char* const kTables[] = {"ta", "tb", "tc", "td"};
            const std::string alias = "x" + std::to_string(m_next++);
            return {std::string(kTables[Pick(0, 3)]) + " " + alias, {alias}};
        }
        const int leftLeaves = Pick(1, leaves - 1);
        RandomJoinTree left = Tree(leftLeaves);
        RandomJoinTree right = Tree(leaves - leftLeaves);
        static const char* const kJoins[] = {"JOIN", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "FULL OUTER JOIN",
                                             "CROSS JOIN"};
        const std::string join = kJoins[Pick(0, 4)];
        std::string text = left.text + " " + join + " " + (right.aliases.size() > 1 ? "(" : "") + right.text +
                           (right.aliases.size() > 1 ? ")" : "");
        if (join != "CROSS JOIN") {
            static const char* const kOperators[] = {" = ", " = ", " = ", " < ", " <> "};
            text += " ON " + Any(left.aliases) + ".k" + kOperators[Pick(0, 4)] + Any(right.aliases) + ".k";
            if (Pick(0, 3) == 0) {
                text += " AND " + Any(right.aliases) + ".k IS NOT NULL";
            }
        }
        left.text = text;
        left.aliases.insert(left.aliases.end(), right.aliases.begin(), right.aliases.end());
        return left;
    }

    std::mt19937 m_random;
    int m_next = 0;
};

TEST_F(SQLizerRandomJoin, RandomJoinTreesReturnSqlitesRows) {
    const char* requested = std::getenv("ORVEX_SQLIZER_RANDOM_JOINS");
    const int statements = requested != nullptr ? std::atoi(requested) : 150;
    RandomJoinWriter writer(20261219);
    for (int i = 0; i < statements; ++i) {
        const std::string sql = writer.Statement();
        SCOPED_TRACE(sql);
        SQLEngine::AEStatement* statement = Prepare(sql);
        ASSERT_NE(statement, nullptr);
        const std::string hiveQL = HiveQL(statement, sql);
        EXPECT_EQ(SortedRows(hiveQL), SortedRows(sql)) << hiveQL;
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
