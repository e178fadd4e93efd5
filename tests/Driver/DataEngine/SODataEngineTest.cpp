// The statement-text work of the data engine's roads: semicolons, tokens, the catalog and schema repairs
// outside quoted text, the INSERT ... SELECT split, the CREATE TABLE AS SELECT rewrite, and which engine
// errors end a Prepare.
#include "Driver/DataEngine/SODataEngine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/OperationCanceledException.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {
namespace {

using SqlTextKind = SODataEngine::SqlTokenKind;

TEST(SODataEngineText, TrailingSemicolonsBecomeBlanksKeepingTheLength) {
    struct SemicolonCase {
        const char* text;
        const char* expected;
        bool replaced;
    };
    const SemicolonCase cases[] = {
        {"SELECT 1;;  ", "SELECT 1    ", true},
        {"SELECT ';'", "SELECT ';'", false},
        {"SELECT 1 ;\n; \t", "SELECT 1  \n  \t", true},
        {"", "", false},
        {"SELECT 1", "SELECT 1", false},
    };
    for (const SemicolonCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(SODataEngine::StripTrailingSemicolons(text), c.replaced);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(SODataEngineText, TokensKeepQuotedTextWhole) {
    const std::string text = "a.b(\"x \"\" y\" [c]]d] `e`` f` -- 'x\n'it''s'/* ' */ )'open";
    const std::vector<SODataEngine::SqlToken> tokens = SODataEngine::TokenizeSql(text);
    const std::vector<std::pair<std::string, SqlTextKind>> expected = {
        {"a.b", SqlTextKind::Word},
        {"(", SqlTextKind::LeftParen},
        {"\"x \"\" y\"", SqlTextKind::QuotedIdentifier},
        {"[c]]d]", SqlTextKind::QuotedIdentifier},
        {"`e`` f`", SqlTextKind::QuotedIdentifier},
        {"'it''s'", SqlTextKind::StringLiteral},
        {")", SqlTextKind::RightParen},
        {"'open", SqlTextKind::StringLiteral},
    };
    ASSERT_EQ(tokens.size(), expected.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.substr(tokens[i].start, tokens[i].length), expected[i].first);
        EXPECT_EQ(tokens[i].kind, expected[i].second);
    }
}

TEST(SODataEngineText, CatalogQualifiersGoOnlyOutsideQuotedText) {
    struct QualifierCase {
        const char* text;
        const char* expected;
    };
    const QualifierCase cases[] = {
        {"SELECT * FROM HIVE.db.t", "SELECT * FROM db.t"},
        {"SELECT * FROM \"HIVE\".db.t JOIN `HIVE`.db.u", "SELECT * FROM db.t JOIN db.u"},
        {"SELECT * FROM (HIVE.db.t)", "SELECT * FROM (db.t)"},
        {"SELECT * FROM hive.db.t", "SELECT * FROM hive.db.t"},
        {"SELECT ' HIVE.x' FROM \" HIVE.y\"", "SELECT ' HIVE.x' FROM \" HIVE.y\""},
        {"SELECT `HIVE x`.a FROM t", "SELECT `HIVE x`.a FROM t"},
    };
    for (const QualifierCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SODataEngine::RemoveCatalogQualifiers(c.text), c.expected);
    }
    EXPECT_EQ(SODataEngine::ReplaceOutsideQuotes(
                  " Spark.Default.t ' SPARK.DEFAULT.'",
                  " ([Ss][Pp][Aa][Rr][Kk])\\.([Dd][Ee][Ff][Aa][Uu][Ll][Tt])\\.", " \"$1\".\"$2\"."),
              " \"Spark\".\"Default\".t ' SPARK.DEFAULT.'");
}

// Where an application's SQL names stand: queries, INSERT, UPDATE and DELETE, outside literals,
// comments and partition values.
TEST(SODataEngineText, DoubleQuotedNamesAreBackQuotedOutsideLiterals) {
    struct QuoteCase {
        const char* text;
        const char* expected;  // null: the text as written
    };
    const QuoteCase cases[] = {
        {"SELECT \"c\" FROM \"odd tbl\" WHERE \"c\" = 'hello'",
         "SELECT `c` FROM `odd tbl` WHERE `c` = 'hello'"},
        {"SELECT \"a\"\"b\", \"x`y\" FROM t", "SELECT `a\"b`, `x``y` FROM t"},
        {"SELECT 'say \"hi\"', `q` FROM [t]", "SELECT 'say \"hi\"', `q` FROM [t]"},
        // A quote doubled inside a query's literal is escaped as HiveQL reads it, which would take the
        // two halves for two literals side by side.
        {"SELECT 'it''s', \"n\", '', '''''' FROM t", "SELECT 'it\\'s', `n`, '', '\\'\\'' FROM t"},
        {"SELECT \"open", "SELECT \"open"},
        {"(SELECT \"a\" FROM t) UNION (SELECT \"b\" FROM u)",
         "(SELECT `a` FROM t) UNION (SELECT `b` FROM u)"},
        {"with w as (select \"a\" from t) select * from w", "with w as (select `a` from t) select * from w"},
        {"UPDATE \"t\" SET \"a\" = 1", "UPDATE `t` SET `a` = 1"},
        {"DELETE FROM \"t\" WHERE \"a\" = 1", "DELETE FROM `t` WHERE `a` = 1"},
        {"SELECT \"a\", RANK() OVER (PARTITION BY \"b\") FROM t",
         "SELECT `a`, RANK() OVER (PARTITION BY `b`) FROM t"},
        {"INSERT INTO \"t\" PARTITION (dt=\"2024-01-01\", h=(\"x\")) SELECT \"a\" FROM u",
         "INSERT INTO `t` PARTITION (dt=\"2024-01-01\", h=(\"x\")) SELECT `a` FROM u"},
        {"INSERT INTO \"t\" PARTITION (\"dt\"=\"x\", \"h\") VALUES (1)",
         "INSERT INTO `t` PARTITION (`dt`=\"x\", `h`) VALUES (1)"},
        // Hive's own statements: names where its grammar holds a name, strings where it holds a string.
        {"SHOW TABLES LIKE \"sm*\"", nullptr},
        {"SHOW TABLES IN \"db\" \"sm*\"", "SHOW TABLES IN `db` \"sm*\""},
        {"SHOW COLUMNS IN \"t\" IN \"db\"", "SHOW COLUMNS IN `t` IN `db`"},
        {"SHOW TBLPROPERTIES \"d\".\"t\"(\"k\")", "SHOW TBLPROPERTIES `d`.`t`(\"k\")"},
        {"SHOW PARTITIONS \"t\" PARTITION (p=\"x\")", "SHOW PARTITIONS `t` PARTITION (p=\"x\")"},
        {"SET k=\"v\"", nullptr},
        {"ADD JAR \"/x.jar\"", nullptr},
        {"DELETE JAR \"/x.jar\"", nullptr},
        {"CREATE FUNCTION f AS \"com.x.F\" USING JAR \"/x.jar\"", nullptr},
        {"EXPLAIN SELECT \"a\" FROM t", nullptr},
        {"LOAD DATA INPATH \"/p\" INTO TABLE \"t\" PARTITION (p=\"x\")",
         "LOAD DATA INPATH \"/p\" INTO TABLE `t` PARTITION (p=\"x\")"},
        {"CREATE TABLE t (a INT COMMENT \"k\") ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\"", nullptr},
        {"CREATE TABLE \"t\" (\"c\" INT COMMENT \"k\") PARTITIONED BY (\"p\" STRING) ROW FORMAT DELIMITED "
         "FIELDS TERMINATED BY \",\" ESCAPED BY \"\\\\\" NULL DEFINED AS \"-\" STORED AS TEXTFILE LOCATION "
         "\"/l\" "
         "TBLPROPERTIES (\"k\"=\"v\")",
         "CREATE TABLE `t` (`c` INT COMMENT \"k\") PARTITIONED BY (`p` STRING) ROW FORMAT DELIMITED "
         "FIELDS TERMINATED BY \",\" ESCAPED BY \"\\\\\" NULL DEFINED AS \"-\" STORED AS TEXTFILE LOCATION "
         "\"/l\" "
         "TBLPROPERTIES (\"k\"=\"v\")"},
        {"CREATE TABLE \"t\" (\"c\" INT) ROW FORMAT SERDE \"s\" WITH SERDEPROPERTIES (\"k\"=\"v\") STORED AS "
         "INPUTFORMAT \"i\" OUTPUTFORMAT \"o\"",
         "CREATE TABLE `t` (`c` INT) ROW FORMAT SERDE \"s\" WITH SERDEPROPERTIES (\"k\"=\"v\") STORED AS "
         "INPUTFORMAT \"i\" OUTPUTFORMAT \"o\""},
        {"CREATE TABLE \"t\" (\"c\" INT) STORED BY \"h\" SKEWED BY (\"c\") ON (\"a\")",
         "CREATE TABLE `t` (`c` INT) STORED BY \"h\" SKEWED BY (`c`) ON (\"a\")"},
        {"CREATE TABLE \"t\" (\"c\" INT) USING parquet OPTIONS (\"k\" \"v\")",
         "CREATE TABLE `t` (`c` INT) USING parquet OPTIONS (\"k\" \"v\")"},
        {"CREATE OR REPLACE VIEW \"v\" AS SELECT \"id\" FROM t",
         "CREATE OR REPLACE VIEW `v` AS SELECT `id` FROM t"},
        {"CREATE VIEW IF NOT EXISTS v COMMENT \"c\" \"d\" AS SELECT \"id\", comment FROM t WHERE \"k\" > 1",
         "CREATE VIEW IF NOT EXISTS v COMMENT \"c\" \"d\" AS SELECT `id`, comment FROM t WHERE `k` > 1"},
        {"CREATE TEMPORARY TABLE t AS SELECT \"location\" FROM u",
         "CREATE TEMPORARY TABLE t AS SELECT `location` FROM u"},
        {"CREATE EXTERNAL TABLE t LOCATION \"/l\" AS WITH w AS (SELECT \"a\" FROM u) SELECT \"a\" FROM w",
         "CREATE EXTERNAL TABLE t LOCATION \"/l\" AS WITH w AS (SELECT `a` FROM u) SELECT `a` FROM w"},
        {"CREATE TABLE t AS (SELECT \"a\" FROM u)", "CREATE TABLE t AS (SELECT `a` FROM u)"},
        {"CREATE DATABASE \"d\" COMMENT \"c\" LOCATION \"/l\" WITH DBPROPERTIES (\"k\"=\"v\")",
         "CREATE DATABASE `d` COMMENT \"c\" LOCATION \"/l\" WITH DBPROPERTIES (\"k\"=\"v\")"},
        {"DROP TABLE IF EXISTS \"t\"", "DROP TABLE IF EXISTS `t`"},
        {"DROP VIEW \"d\".\"v\"", "DROP VIEW `d`.`v`"},
        {"TRUNCATE TABLE \"t\" PARTITION (p=\"x\")", "TRUNCATE TABLE `t` PARTITION (p=\"x\")"},
        {"DESCRIBE FORMATTED \"t\"", "DESCRIBE FORMATTED `t`"},
        {"USE \"db\"", "USE `db`"},
        {"ALTER TABLE \"t\" ADD COLUMNS (\"d\" INT COMMENT \"c\")",
         "ALTER TABLE `t` ADD COLUMNS (`d` INT COMMENT \"c\")"},
        {"ALTER TABLE \"t\" PARTITION (p=\"x\") SET LOCATION \"/l\"",
         "ALTER TABLE `t` PARTITION (p=\"x\") SET LOCATION \"/l\""},
        {"ALTER TABLE \"t\" SET SERDE \"s\" WITH SERDEPROPERTIES (\"k\"=\"v\")",
         "ALTER TABLE `t` SET SERDE \"s\" WITH SERDEPROPERTIES (\"k\"=\"v\")"},
        {"ALTER TABLE \"t\" RENAME TO \"u\"", "ALTER TABLE `t` RENAME TO `u`"},
        {"ALTER TABLE \"t\" UNSET TBLPROPERTIES IF EXISTS (\"k\")",
         "ALTER TABLE `t` UNSET TBLPROPERTIES IF EXISTS (\"k\")"},
        {"INSERT OVERWRITE LOCAL DIRECTORY \"/p\" ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\" SELECT "
         "\"a\" FROM t",
         "INSERT OVERWRITE LOCAL DIRECTORY \"/p\" ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\" SELECT `a` "
         "FROM t"},
        {"FROM \"s\" JOIN u ON (\"s\".\"k\" = u.k) INSERT OVERWRITE DIRECTORY \"/p\" SELECT \"a\" WHERE "
         "\"b\" = 1",
         "FROM `s` JOIN u ON (`s`.`k` = u.k) INSERT OVERWRITE DIRECTORY \"/p\" SELECT `a` WHERE `b` = 1"},
        // Each insert of a multi-insert, and an insert after WITH, has a head of its own between queries.
        {"FROM \"t\" INSERT OVERWRITE DIRECTORY \"/p\" SELECT \"a\" INSERT OVERWRITE LOCAL DIRECTORY \"/q\" "
         "ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\" SELECT \"b\" INSERT INTO \"u\" SELECT \"c\"",
         "FROM `t` INSERT OVERWRITE DIRECTORY \"/p\" SELECT `a` INSERT OVERWRITE LOCAL DIRECTORY \"/q\" "
         "ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\" SELECT `b` INSERT INTO `u` SELECT `c`"},
        {"WITH q AS (SELECT \"a\" FROM t) INSERT OVERWRITE DIRECTORY \"/p\" SELECT \"a\", {fn INSERT(\"a\", "
         "1, "
         "1, 'x')} FROM q",
         "WITH q AS (SELECT `a` FROM t) INSERT OVERWRITE DIRECTORY \"/p\" SELECT `a`, {fn INSERT(`a`, 1, 1, "
         "'x')} FROM q"},
        {"CREATE TABLE \"t\" (\"a\" STRING DEFAULT \"x\", \"b\" INT DEFAULT 1 COMMENT \"c\")",
         "CREATE TABLE `t` (`a` STRING DEFAULT \"x\", `b` INT DEFAULT 1 COMMENT \"c\")"},
        {"ALTER TABLE \"t\" ALTER COLUMN \"a\" SET DEFAULT \"x\"",
         "ALTER TABLE `t` ALTER COLUMN `a` SET DEFAULT \"x\""},
        {"CREATE VIEW v AS SELECT 'it''s' AS \"s\" FROM t", "CREATE VIEW v AS SELECT 'it\\'s' AS `s` FROM t"},
        {"CREATE TABLE n AS SELECT 'it''s' FROM t", "CREATE TABLE n AS SELECT 'it\\'s' FROM t"},
        {"CACHE TABLE \"c\" AS SELECT \"id\" FROM \"ta\"", "CACHE TABLE `c` AS SELECT `id` FROM `ta`"},
        {"CACHE LAZY TABLE c OPTIONS (\"storageLevel\" \"DISK_ONLY\") AS SELECT \"id\", 'it''s' FROM ta",
         "CACHE LAZY TABLE c OPTIONS (\"storageLevel\" \"DISK_ONLY\") AS SELECT `id`, 'it\\'s' FROM ta"},
        {"UNCACHE TABLE IF EXISTS \"t\"", "UNCACHE TABLE IF EXISTS `t`"},
        {"REFRESH TABLE \"d\".\"t\"", "REFRESH TABLE `d`.`t`"},
        {"REFRESH \"/p/q\"", nullptr},
        {"MERGE INTO \"t\" AS x USING \"ta\" y ON x.\"id\" = y.\"id\" WHEN MATCHED THEN UPDATE SET \"a\" = "
         "'it''s' WHEN NOT MATCHED THEN INSERT (\"id\", \"a\") VALUES (y.\"id\", y.\"a\")",
         "MERGE INTO `t` AS x USING `ta` y ON x.`id` = y.`id` WHEN MATCHED THEN UPDATE SET `a` = 'it\\'s' "
         "WHEN NOT MATCHED THEN INSERT (`id`, `a`) VALUES (y.`id`, y.`a`)"},
        // A string that HiveQL ends elsewhere than SQL leaves the text as written.
        {"CREATE TABLE \"t\" (c INT) COMMENT \"a\\\" b\"", nullptr},
        // Comments are no text; what follows them is.
        {"-- \"lead\"\nSELECT \"a\" -- it's \"a\"\nFROM t /* it's \" */ WHERE \"b\" = 'x'",
         "-- \"lead\"\nSELECT `a` -- it's \"a\"\nFROM t /* it's \" */ WHERE `b` = 'x'"},
        {"SELECT \"a\"--x\nFROM t", "SELECT `a`--x\nFROM t"},
        {"SELECT \"a\" /* open", "SELECT `a` /* open"},
        // SQL and HiveQL end these literals at different places.
        {"SELECT \"a\" FROM t WHERE \"b\" = 'it\\'s' OR \"c\" = 'x'", nullptr},
        {"SELECT \"a\" FROM t WHERE \"b\" = 'C:\\dir\\'", nullptr},
        {"SELECT \"a\" FROM t WHERE \"b\" = 'a\\\\' AND \"c\" = 'it''s'",
         "SELECT `a` FROM t WHERE `b` = 'a\\\\' AND `c` = 'it\\'s'"},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SODataEngine::BackQuoteIdentifiers(c.text), c.expected != nullptr ? c.expected : c.text);
    }
}

// Each dialect's literals are masked whole, however they quote a quote; text of either dialect is
// masked wherever either reading finds a literal, so no reading leaves a piece of a value in the log.
TEST(SODataEngineText, LoggedStatementsShowMarkersForLiterals) {
    using Dialect = SODataEngine::SqlDialect;
    struct MaskCase {
        const char* text;
        Dialect dialect;
        const char* masked;
    };
    const MaskCase cases[] = {
        {"SELECT a1, 'pw''d' FROM t2 WHERE x = 42 AND y > .5 AND z = ?", Dialect::Sql92,
         "SELECT a1, ? FROM t2 WHERE x = ? AND y > ? AND z = ?"},
        {"SELECT \"col 'x'\" FROM `t'1`", Dialect::Sql92, "SELECT \"col 'x'\" FROM `t'1`"},
        {"SELECT 'open", Dialect::Sql92, "SELECT ?"},
        {R"(SELECT 'pass\'word is hunter2' FROM t)", Dialect::HiveQL, "SELECT ? FROM t"},
        {R"(WHERE a = "say \"hunter2\"" AND b = 'x\\' AND c = 7)", Dialect::HiveQL,
         "WHERE a = ? AND b = ? AND c = ?"},
        {"SELECT 'pass''word is hunter2', `it's` FROM t", Dialect::HiveQL, "SELECT ?, `it's` FROM t"},
        {R"(SELECT 'open\' to the end)", Dialect::HiveQL, "SELECT ?"},
        // Read as SQL the backslash ends the first literal, and the rest falls into a literal left open.
        {R"(SELECT 'pass\'word is hunter2', 'pw''d' FROM t2)", Dialect::Either, "SELECT ?"},
        {"SELECT 'pw''d', 'x' FROM t2", Dialect::Either, "SELECT ?, ? FROM t2"},
        {R"(SELECT "col" FROM t WHERE x = 'a\' AND y = 'b')", Dialect::Either, "SELECT ? FROM t WHERE x = ?"},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SODataEngine::MaskLiterals(c.text, c.dialect), c.masked);
    }
}

TEST(SODataEngineText, InsertSelectSplitsIntoClauseAndQuery) {
    struct SplitCase {
        const char* text;
        bool splits;
        const char* clause;
        const char* query;
    };
    const SplitCase cases[] = {
        {"insert into t select a from b", true, "INSERT INTO TABLE t  ", "select a from b"},
        {"INSERT OVERWRITE TABLE db.t PARTITION (p=1) SELECT * FROM s", true,
         "INSERT OVERWRITE TABLE db.t PARTITION ( p=1 )  ", "SELECT * FROM s"},
        {"insert into `table` select 1", true, "INSERT INTO TABLE `table`  ", "select 1"},
        {"insert into t values (1)", false, "", "insert into t values (1)"},
        {"insert into select 1", false, "", "insert into select 1"},
        {"update t set a = 1", false, "", "update t set a = 1"},
        {"INSERT OVERWRITE DIRECTORY '/p' SELECT 1", false, "", "INSERT OVERWRITE DIRECTORY '/p' SELECT 1"},
        {"insert /* SELECT */ into t -- select\nselect 1", true, "INSERT INTO TABLE t  ", "select 1"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        std::string clause;
        EXPECT_EQ(SODataEngine::SplitInsertIntoSelect(text, clause), c.splits);
        EXPECT_EQ(clause, c.clause);
        EXPECT_EQ(text, c.query);
    }
}

TEST(SODataEngineText, CreateTableAsSelectIsWrittenForTheServer) {
    struct CtasCase {
        const char* text;
        const char* expected;  // null: not rewritten
    };
    const CtasCase cases[] = {
        {"CREATE TABLE \"n\" AS SELECT [a b] FROM (t1 JOIN t2 ON t1.x = t2.x) WHERE 1 = 1",
         "CREATE TABLE `n` AS SELECT `a b` FROM t1 JOIN t2 ON t1.x = t2.x WHERE 1 = 1"},
        {"create table n as select * from (select a from t) s",
         "create table n as select * from (select a from t) s"},
        {"CREATE TABLE n AS SELECT 1", "CREATE TABLE n AS SELECT 1"},
        {"CREATE TABLE n AS SELECT a FROM(t)WHERE a>0", "CREATE TABLE n AS SELECT a FROM t WHERE a>0"},
        {"CREATE TABLE \"a`b\" AS SELECT 1", "CREATE TABLE `a``b` AS SELECT 1"},
        {"CREATE TABLE IF NOT EXISTS \"d\".\"n\" COMMENT \"c\" ROW FORMAT DELIMITED FIELDS TERMINATED BY "
         "\",\" "
         "TBLPROPERTIES (\"k\"=\"v\") AS SELECT \"a\" FROM t",
         "CREATE TABLE IF NOT EXISTS `d`.`n` COMMENT \"c\" ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\" "
         "TBLPROPERTIES (\"k\"=\"v\") AS SELECT `a` FROM t"},
        {"CREATE TABLE d.\"n\" AS -- a copy\nSELECT \"a\" FROM t", "CREATE TABLE d.`n` AS SELECT `a` FROM t"},
        {"CREATE TABLE n AS SELECT \"a\" FROM (t) WHERE \"b\" = 'a\\' \"x\" '", nullptr},
        {"CREATE TABLE n (a INT)", nullptr},
        {"SELECT * FROM t", nullptr},
    };
    for (const CtasCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        EXPECT_EQ(SODataEngine::RewriteCreateTableAsSelect(c.text, out), c.expected != nullptr);
        if (c.expected != nullptr) {
            EXPECT_EQ(out, c.expected);
        }
    }
}

// Which errors end a Prepare as they were thrown, and which let the next road try.
TEST(SODataEngineText, FatalEngineErrorsAreRethrownWithTheirType) {
    auto outcome = [](const Support::ErrorException& error) {
        try {
            throw error;
        } catch (const Support::ErrorException& caught) {
            try {
                SODataEngine::RethrowIfFatal(caught);
                return std::string("next road");
            } catch (const Support::ErrorException& again) {
                return std::string(&again == &caught ? "rethrown" : "copied");
            }
        }
    };
    EXPECT_EQ(outcome(Support::ErrorException(Support::SQLState("42S02"), 100, u"TableNotFound")),
              "next road");
    EXPECT_EQ(outcome(Support::ErrorException(static_cast<Support::DiagState>(57), 100, u"TableNotFound")),
              "rethrown");
    EXPECT_EQ(outcome(Support::ErrorException(Support::DIAG_GENERAL_ERROR, 100, u"QuarnReconnectFailed")),
              "rethrown");
    EXPECT_EQ(outcome(Support::ErrorException(Support::DIAG_GENERAL_ERROR, 100, u"SyntaxError")),
              "next road");
    try {
        throw DSI::OperationCanceledException(100, u"QuarnQueryCancelled");
    } catch (const Support::ErrorException& caught) {
        EXPECT_THROW(SODataEngine::RethrowIfFatal(caught), DSI::OperationCanceledException);
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
