// Text that reaches the server as the application wrote it (the engine refused it, or the insert clause
// of a split INSERT ... SELECT) names its double-quoted identifiers as the server reads names, with
// back quotes; native text stays exactly as written.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using TextSentAsWritten = StepSuite;

std::vector<StepRow> RowsOf(const DriverManagerConnection& connection, const std::string& sql) {
    DriverManagerStatement statement(connection);
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << ": " << statement.Error();
    return statement.Rows();
}

TEST_F(TextSentAsWritten, DoubleQuotedNamesStayNames) {
    MakeServerTable("`odd tbl`", "CREATE TABLE `odd tbl` (id INT, name STRING)");
    auto connection = Connect();
    // The engine refuses NULLS FIRST, so these go to the server as written.
    EXPECT_EQ(RowsOf(*connection, "SELECT \"name\" FROM small WHERE \"name\" = 'two' ORDER BY 1 NULLS FIRST"),
              (std::vector<StepRow>{{"two"}}));
    EXPECT_EQ(RowsOf(*connection,
                     "SELECT \"na\"\"me\" FROM (SELECT name AS `na\"me` FROM small) s "
                     "WHERE s.`na\"me` = 'one' ORDER BY 1 NULLS FIRST"),
              (std::vector<StepRow>{{"one"}}));
    // The server's INSERT INTO TABLE form: the engine prepares only the SELECT.
    RowsOf(*connection, "INSERT INTO TABLE \"odd tbl\" SELECT id, name FROM small WHERE id > 1");
    EXPECT_EQ(RowsOf(*connection, "SELECT COUNT(*) FROM \"odd tbl\""), (std::vector<StepRow>{{"2"}}));
}

// The rows of each statement, through the engine's road, against SQLite's for the reference text,
// run in native mode.
struct AsWrittenCase {
    const char* sql;
    // The statement with its names written as the server reads them; null: the statement itself.
    const char* reference;
};

void ExpectReferenceRows(const DriverManagerConnection& connection, const DriverManagerConnection& native,
                         const AsWrittenCase& c) {
    SCOPED_TRACE(c.sql);
    const std::vector<StepRow> expected = RowsOf(native, c.reference != nullptr ? c.reference : c.sql);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(RowsOf(connection, c.sql), expected) << NativeTextStep(connection, c.sql);
}

// What reaches the server as written and ran before the repair kept to queries and changes; the
// engine refuses NULLS FIRST, WITH and window functions.
TEST_F(TextSentAsWritten, QueriesAndChangesKeepTheirNames) {
    auto connection = Connect();
    auto native = Connect("UseNativeQuery=1;");
    const AsWrittenCase cases[] = {
        {"SELECT \"name\" FROM small WHERE \"name\" = 'it''s' OR \"id\" = 2 ORDER BY 1 NULLS FIRST",
         "SELECT `name` FROM small WHERE `name` = 'it\\'s' OR `id` = 2 ORDER BY 1 NULLS FIRST"},
        {"SELECT \"name\" /* the name */ FROM small WHERE \"id\" = 1 ORDER BY 1 NULLS FIRST",
         "SELECT `name` FROM small WHERE `id` = 1 ORDER BY 1 NULLS FIRST"},
        {"WITH w AS (SELECT \"id\", \"name\" FROM small) SELECT \"name\" FROM w WHERE \"id\" < 3 ORDER BY 1 "
         "NULLS FIRST",
         "SELECT name FROM small WHERE id < 3 ORDER BY 1 NULLS FIRST"},
        {"SELECT \"id\", ROW_NUMBER() OVER (PARTITION BY \"name\" ORDER BY \"id\") FROM small "
         "ORDER BY 1 NULLS FIRST",
         "SELECT id, ROW_NUMBER() OVER (PARTITION BY name ORDER BY id) FROM small ORDER BY 1 NULLS FIRST"},
        {"SELECT \"name\" FROM small WHERE \"id\" = 1 UNION ALL SELECT \"name\" FROM small WHERE \"id\" = 2 "
         "ORDER BY 1 NULLS FIRST",
         "SELECT name FROM small WHERE id IN (1, 2)"},
    };
    for (const AsWrittenCase& c : cases) {
        ExpectReferenceRows(*connection, *native, c);
    }
}

// Hive's own statements, which the engine cannot read, keep their double-quoted strings: such text is
// a string on both servers.
TEST_F(TextSentAsWritten, HiveStatementsKeepTheirStrings) {
    auto connection = Connect();
    auto native = Connect("UseNativeQuery=1;");
    for (const char* sql : {
             "CREATE TABLE hq_fmt (id INT, s STRING) ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\" STORED "
             "AS "
             "TEXTFILE TBLPROPERTIES (\"k\"=\"v\")",
             "CREATE TABLE hq_cm (id INT COMMENT \"the key\") COMMENT \"a table\"",
             "LOAD DATA INPATH \"/hq/none.txt\" INTO TABLE small",
             "SHOW TABLES LIKE \"sm*\"",
             "SET hq.key=\"v\"",
         }) {
        EXPECT_EQ(NativeTextStep(*connection, sql), sql);
    }
    // A directory's path is a string; its query holds names.
    EXPECT_EQ(NativeTextStep(*connection, "INSERT OVERWRITE DIRECTORY \"/hq/out\" SELECT \"id\" FROM small"),
              "INSERT OVERWRITE DIRECTORY \"/hq/out\" SELECT `id` FROM small");
    // CREATE TABLE ... AS SELECT: names in the table's name and the query, strings in the clauses
    // between them.
    EXPECT_EQ(
        NativeTextStep(*connection,
                       "CREATE TABLE \"hq ctas\" COMMENT \"a copy\" TBLPROPERTIES "
                       "(\"k\"=\"v\") AS SELECT \"id\" FROM small"),
        "CREATE TABLE `hq ctas` COMMENT \"a copy\" TBLPROPERTIES (\"k\"=\"v\") AS SELECT `id` FROM small");
    // A partition's value is a string; the names of the query stay names, in the text as written and
    // in the clause put before the engine's query.
    EXPECT_EQ(
        NativeTextStep(*connection,
                       "INSERT OVERWRITE TABLE hq_part PARTITION (dt=\"2024-01-01\") "
                       "SELECT \"id\" FROM small ORDER BY 1 NULLS FIRST"),
        "INSERT OVERWRITE TABLE hq_part PARTITION (dt=\"2024-01-01\") SELECT `id` FROM small ORDER BY 1 "
        "NULLS FIRST");
    const std::string split = NativeTextStep(
        *connection, "INSERT OVERWRITE TABLE \"hq part\" PARTITION (dt=\"2024-01-01\") SELECT id FROM small");
    EXPECT_EQ(split.rfind("INSERT OVERWRITE TABLE `hq part` PARTITION ( dt= \"2024-01-01\" ) ", 0), 0u)
        << split;

    RowsOf(*connection, "DROP TABLE IF EXISTS hq_fmt");
    RowsOf(*connection,
           "CREATE TABLE hq_fmt (id INT, s STRING) ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\"");
    EXPECT_EQ(RowsOf(*native, "SELECT COUNT(*) FROM hq_fmt"), (std::vector<StepRow>{{"0"}}));
    EXPECT_EQ(RowsOf(*connection, "SHOW TABLES LIKE \"sm*\""), RowsOf(*native, "SHOW TABLES LIKE 'sm*'"));
    RowsOf(*connection, "SET hq.key=\"v\"");
    EXPECT_EQ(RowsOf(*connection, "SET hq.key"), (std::vector<StepRow>{{"hq.key=\"v\""}}));
    DriverManagerStatement load(*connection);
    EXPECT_EQ(ExecDirectStep(load, "LOAD DATA INPATH \"/hq/none.txt\" INTO TABLE small"), SQL_ERROR);
    EXPECT_NE(load.Error().find("No files matching path"), std::string::npos) << load.Error();
}

// The repair reads comments as no text, and leaves a text whose literal ends where SQL and HiveQL
// disagree (a backslash before an apostrophe) as written, the server's reading.
TEST_F(TextSentAsWritten, CommentsAndEscapedQuotesAreReadAsTheServerDoes) {
    MakeServerTable("dq", "CREATE TABLE dq (v INT, s STRING)");
    auto native = Connect("UseNativeQuery=1;");
    RowsOf(*native, "INSERT INTO dq VALUES (1, 'hello'), (2, \"a'\"), (3, 'x')");
    auto connection = Connect();
    const AsWrittenCase cases[] = {
        {"SELECT \"v\" -- the customer's number\nFROM dq WHERE \"s\" = 'hello' ORDER BY \"v\" NULLS FIRST",
         "SELECT v FROM dq WHERE s = 'hello' ORDER BY v NULLS FIRST"},
        {"SELECT \"v\" /* it's the \"v\" */ FROM dq WHERE \"s\" = 'hello' ORDER BY \"v\" NULLS FIRST",
         "SELECT v FROM dq WHERE s = 'hello' ORDER BY v NULLS FIRST"},
        {"SELECT \"v\" -- a \" mark\nFROM dq WHERE \"s\" = 'hello' ORDER BY \"v\" NULLS FIRST",
         "SELECT v FROM dq WHERE s = 'hello' ORDER BY v NULLS FIRST"},
        {"SELECT v FROM dq WHERE \"s\" <> 'a\\'' AND v > 1 ORDER BY v NULLS FIRST", nullptr},
    };
    for (const AsWrittenCase& c : cases) {
        ExpectReferenceRows(*connection, *native, c);
    }
}

TEST_F(TextSentAsWritten, NativeTextKeepsItsQuotes) {
    auto native = Connect("UseNativeQuery=1;");
    EXPECT_EQ(RowsOf(*native, "SELECT \"name\" FROM small WHERE id = 1"), (std::vector<StepRow>{{"name"}}));
}

}  // namespace
}  // namespace Orvex::EndToEnd
