// LIKE without ESCAPE, checked by rows against SQLite on seeded random patterns and values: the HiveQL
// the generator writes, run by the test server (which reads LIKE and RLIKE as Hive and Spark do), must
// match the rows SQLite's LIKE gives when the backslash is an ordinary character. The pattern comes as a
// literal and as a parameter's value in turn. ORVEX_SQLIZER_LIKE_PATTERNS sets the number of patterns
// for a longer run by hand.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/SQLizer/LiteralEscapeTable.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/Driver/SQLizer/SQLizerTestBench.h"
#include "tests/Driver/SQLizer/SQLizerTestParameter.h"

namespace Orvex::SparkODBC {
namespace {

// Characters LIKE, a regular expression or a HiveQL literal reads in a way of its own, a letter, a line
// end and a character of two bytes; no upper case, as SQLite's LIKE folds ASCII case and the servers'
// does not.
const std::vector<std::string> kLikeAlphabet = {"a", "\\", "%", "_", ".", "*", "\n", "'", "\xC3\xA9", "$"};

std::string RandomLikeText(std::mt19937& random, size_t longest) {
    std::string text;
    const size_t length = std::uniform_int_distribution<size_t>(0, longest)(random);
    for (size_t i = 0; i < length; ++i) {
        text += kLikeAlphabet[std::uniform_int_distribution<size_t>(0, kLikeAlphabet.size() - 1)(random)];
    }
    return text;
}

std::string QuotedSql(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    return quoted + "'";
}

TEST(SOSQLizerLikePattern, RandomPatternsMatchTheRowsOfSqlitesLike) {
    const char* requested = std::getenv("ORVEX_SQLIZER_LIKE_PATTERNS");
    const int patterns = requested != nullptr ? std::atoi(requested) : 120;
    std::mt19937 random(20261219);
    Testing::SQLizerServer server;
    Testing::SQLizerTestBench bench;
    bench.Engine().AddTable(u"likes", {{u"id", DSI::Testing::kInteger}, {u"t", DSI::Testing::kVarChar}});
    std::string error;
    server.Rows("CREATE TABLE likes (id INT, t STRING)", error);
    ASSERT_EQ(error, "");
    std::string insert = "INSERT INTO likes VALUES (0, NULL)";
    for (int id = 1; id <= 60; ++id) {
        insert += ", (" + std::to_string(id) + ", ";
        LiteralEscapeTable::AppendQuoted(RandomLikeText(random, 6), insert);
        insert += ")";
    }
    server.Rows(insert, error);
    ASSERT_EQ(error, "");
    for (int i = 0; i < patterns; ++i) {
        const std::string pattern = RandomLikeText(random, 5);
        const bool isParameter = i % 2 == 1;
        const std::string sql = "SELECT id FROM likes WHERE t " + std::string(i % 3 == 2 ? "NOT " : "") +
                                "LIKE " + (isParameter ? std::string("?") : QuotedSql(pattern)) +
                                " ORDER BY id";
        SCOPED_TRACE(sql + " with " + pattern);
        Testing::SQLizerTestParameter value = Testing::SQLizerTestParameter::Text(pattern);
        std::vector<DSI::IParameterSource*> sources{&value};
        const std::string hiveQL = bench.Generate(sql, "1.2", isParameter ? &sources : nullptr);
        std::string reference =
            "SELECT id FROM likes WHERE t " + std::string(i % 3 == 2 ? "NOT " : "") + "LIKE ";
        LiteralEscapeTable::AppendQuoted(pattern, reference);
        reference += " ESCAPE '!' ORDER BY id";
        std::string referenceError;
        const std::string expected = server.Rows(reference, referenceError);
        ASSERT_EQ(referenceError, "") << reference;
        EXPECT_EQ(server.Rows(hiveQL, error), expected) << hiveQL;
        EXPECT_EQ(error, "") << hiveQL;
        error.clear();
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
