// A table a client makes keeps what Hive keeps: its text exactly as written, its column comments, and
// the values of casts (NaN, the infinities, the bytes of text), read back over both protocols.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

namespace hs1 = Apache::Hadoop::Hive;

using Rows = std::vector<std::vector<std::string>>;

class UserTables : public TestServerTest {
protected:
    void Run(const std::vector<std::string>& statements) {
        Hs2Session session(server->Hs2Port());
        for (const std::string& sql : statements) {
            session.Run(sql);
        }
    }

    Rows Hs2Rows(const std::string& sql) {
        Hs2Session session(server->Hs2Port());
        return session.Rows(session.Run(sql));
    }

    // HiveServer1's text rows split at their tabs.
    Rows Hs1Rows(const std::string& sql) {
        Connection<hs1::ThriftHiveClient> hive(server->Hs1Port());
        hive->execute(sql);
        std::vector<std::string> lines;
        hive->fetchAll(lines);
        Rows rows;
        for (const std::string& line : lines) {
            std::vector<std::string>& row = rows.emplace_back(1);
            for (const char c : line) {
                if (c == '\t') {
                    row.emplace_back();
                } else {
                    row.back().push_back(c);
                }
            }
        }
        return rows;
    }

    void ExpectOnBothProtocols(const std::string& sql, const Rows& expected) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Hs2Rows(sql), expected);
        EXPECT_EQ(Hs1Rows(sql), expected);
    }
};

// Texts that look like numbers, which SQLite's affinity for the type name STRING would make numbers.
const char* const kNumberLikeTexts[] = {"00012", "1.50", " 1", "1e10", "123456789012345678901234567890"};

TEST_F(UserTables, StringColumnsKeepTheirTextAsWritten) {
    Run({"CREATE TABLE texts (id INT, s STRING, v VARCHAR(40), c CHAR(30)) PARTITIONED BY (p STRING)"});
    Rows expected;
    for (int id = 0; id < static_cast<int>(std::size(kNumberLikeTexts)); ++id) {
        const std::string text = kNumberLikeTexts[id];
        Run({"INSERT INTO texts VALUES (" + std::to_string(id) + ", '" + text + "', '" + text + "', '" +
             text + "', '" + text + "')"});
        expected.push_back({text, text, text, text});
    }
    ExpectOnBothProtocols("SELECT s, v, c, p FROM texts ORDER BY id", expected);

    // A column added later, and a table made from a query, keep text the same way.
    Run({"ALTER TABLE texts ADD COLUMNS (later STRING)", "UPDATE texts SET later = s",
         "CREATE TABLE copied AS SELECT s, p FROM texts"});
    Rows later;
    Rows copied;
    for (const char* text : kNumberLikeTexts) {
        later.push_back({text});
        copied.push_back({text, text});
    }
    ExpectOnBothProtocols("SELECT later FROM texts ORDER BY id", later);
    ExpectOnBothProtocols("SELECT s, p FROM copied ORDER BY s", [&] {
        std::sort(copied.begin(), copied.end());
        return copied;
    }());
    EXPECT_EQ(Hs2Rows("DESC copied"), (Rows{{"s", "string", ""}, {"p", "string", ""}}));
}

TEST_F(UserTables, ColumnCommentsAreKeptAndShownByDesc) {
    Run(
        {"CREATE TABLE noted (id INT COMMENT '# not a header', s STRING COMMENT 'it''s \\'kept\\'', "
         "`comment` STRING) COMMENT 'the table' PARTITIONED BY (p STRING COMMENT 'the part')",
         "ALTER TABLE noted ADD COLUMNS (later DECIMAL(10,2) COMMENT 'added, later')",
         "INSERT INTO noted VALUES (1, 'a', 'b', 'x', 2.5)"});
    const Rows described = {
        {"id", "int", "# not a header"},
        {"s", "string", "it's 'kept'"},
        {"comment", "string", ""},
        {"p", "string", "the part"},
        {"later", "decimal(10,2)", "added, later"},
        {"", "", ""},
        {"# Partition Information", "", ""},
        {"# col_name", "data_type", "comment"},
        {"", "", ""},
        {"p", "string", "the part"},
    };
    ExpectOnBothProtocols("DESC noted", described);
    ExpectOnBothProtocols("SELECT id + 1, s, `comment`, p FROM noted", (Rows{{"2", "a", "b", "x"}}));
    // Made again without comments, the table has none.
    Run({"DROP TABLE noted", "CREATE TABLE noted (id INT)"});
    EXPECT_EQ(Hs2Rows("DESC noted"), (Rows{{"id", "int", ""}}));
}

TEST_F(UserTables, CastsGiveNaNTheInfinitiesAndTheBytesOfText) {
    Run({"CREATE TABLE specials (id INT, d DOUBLE, f FLOAT, b BINARY)",
         "INSERT INTO specials VALUES (1, CAST('NaN' AS DOUBLE), CAST('nan' AS FLOAT), CAST('abc' AS "
         "BINARY)), "
         "(2, CAST('Infinity' AS DOUBLE), CAST(' inf ' AS FLOAT), CAST('1.50' AS BINARY)), "
         "(3, CAST('-Infinity' AS DOUBLE), CAST('-inf' AS FLOAT), CAST('' AS BINARY)), "
         "(4, CAST(' 2.5 ' AS DOUBLE), CAST('abc' AS FLOAT), CAST(NULL AS BINARY))"});
    // HiveServer2 carries doubles, written here as C++ writes them; HiveServer1 carries Java's text.
    EXPECT_EQ(
        Hs2Rows("SELECT d, f, b FROM specials ORDER BY id"),
        (Rows{{"nan", "nan", "abc"}, {"inf", "inf", "1.50"}, {"-inf", "-inf", ""}, {"2.5", "NULL", "NULL"}}));
    EXPECT_EQ(Hs1Rows("SELECT d, f, b FROM specials ORDER BY id"), (Rows{{"NaN", "NaN", "abc"},
                                                                         {"Infinity", "Infinity", "1.50"},
                                                                         {"-Infinity", "-Infinity", ""},
                                                                         {"2.5", "NULL", "NULL"}}));
    // A cast alone is of its type, whatever its first value.
    Hs2Session session(server->Hs2Port());
    const hs2::TOperationHandle cast =
        session.Run("SELECT CAST('NaN' AS DOUBLE), CAST('Infinity' AS DOUBLE), CAST('abc' AS BINARY)");
    const hs2::TTableSchema schema = session.Schema(cast);
    ASSERT_EQ(schema.columns.size(), 3u);
    EXPECT_EQ(schema.columns[0].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::DOUBLE_TYPE);
    EXPECT_EQ(schema.columns[1].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::DOUBLE_TYPE);
    EXPECT_EQ(schema.columns[2].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::BINARY_TYPE);
    EXPECT_EQ(session.Rows(cast), (Rows{{"nan", "inf", "abc"}}));
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
