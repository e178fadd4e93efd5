// Application SQL (SQL-92 and ODBC escapes) written as HiveQL for a Hive version, checked against the
// HiveQL written by hand, then run on the test server against its typed tables and checked against
// the rows the tables hold.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Driver/SQLizer/SQLizerTestBench.h"
#include "tests/Driver/SQLizer/SQLizerTestParameter.h"

namespace Orvex::SparkODBC {
namespace {

using Testing::SQLizerServer;
using Testing::SQLizerTestBench;
using Testing::SQLizerTestParameter;

struct SQLizerGeneratorCase {
    const char* name;
    const char* sql;
    const char* version;
    // The HiveQL, or "error: " and the key the generation fails with.
    const char* hiveQL;
    // Rows the server returns ("|" between cells, ";" between rows), or null with the reason the
    // HiveQL cannot run on the test server.
    const char* rows;
    const char* notRun = nullptr;
};

class SOSQLizerCaseTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new SQLizerServer(); }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }

    void Check(const SQLizerGeneratorCase& c, std::vector<DSI::IParameterSource*>* parameters = nullptr) {
        SCOPED_TRACE(std::string(c.name) + " on " + c.version + ": " + c.sql);
        const std::string hiveQL = m_bench.Generate(c.sql, c.version, parameters);
        EXPECT_EQ(hiveQL, c.hiveQL);
        if (c.rows == nullptr) {
            EXPECT_NE(c.notRun, nullptr) << "a case that does not run says why";
            return;
        }
        std::string error;
        EXPECT_EQ(s_server->Rows(hiveQL, error), c.rows);
        EXPECT_EQ(error, "");
    }

    SQLizerTestBench m_bench;
    static SQLizerServer* s_server;
};

SQLizerServer* SOSQLizerCaseTable::s_server = nullptr;

const SQLizerGeneratorCase kSQLizerQueryShapeCases[] = {
    {"SelectBlock", "SELECT name FROM small WHERE id = 2", "1.2",
     "SELECT C_5f736d616c6c.`name` AS C_43  FROM `small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = 2)  ",
     "two"},
    {"SchemaQualifiedTable", "SELECT name FROM \"default\".small WHERE id = 1", "1.2",
     "SELECT C_64656661756c745f736d616c6c.`name` AS C_43  FROM `default`.`small`  "
     "C_64656661756c745f736d616c6c WHERE (C_64656661756c745f736d616c6c.`id` = 1)  ",
     "one"},
    {"SelectStarOneTable", "SELECT * FROM small", "1.2", "SELECT * FROM `small`  C_5f736d616c6c ",
     "1|one;2|two;3|three"},
    {"DistinctStarKeepsList", "SELECT DISTINCT * FROM small", "1.2",
     "SELECT DISTINCT C_5f736d616c6c.`id` AS C_43, C_5f736d616c6c.`name` AS C_43_0  FROM `small`  "
     "C_5f736d616c6c  ",
     "1|one;2|two;3|three"},
    {"StarOverTwoTablesKeepsList", "SELECT * FROM small s, small t WHERE s.id = 1 AND t.id = 2", "1.2",
     "SELECT C_73.`id` AS C_43, C_73.`name` AS C_43_0, C_74.`id` AS C_43_1, C_74.`name` AS C_43_2  FROM "
     "`small`  C_73 "
     "JOIN `small`  C_74  WHERE ((C_73.`id` = 1) AND (C_74.`id` = 2))  ",
     "1|one|2|two"},
    {"InnerJoinWrittenJoin", "SELECT s.name, a.c_int FROM small s INNER JOIN all_types a ON s.id = a.id",
     "1.2",
     "SELECT C_73.`name` AS C_43, C_61.`c_int` AS C_43_0  FROM `small`  C_73 JOIN `all_types`  C_61 ON "
     "(C_73.`id` = C_61.`id`)  ",
     "one|3;two|-2147483648;three|2147483647"},
    {"CrossJoinWrittenJoin",
     "SELECT s.name, t.name FROM small s CROSS JOIN small t WHERE s.id = 1 AND t.id = 2", "1.2",
     "SELECT C_73.`name` AS C_43, C_74.`name` AS C_43_0  FROM `small`  C_73 JOIN `small`  C_74  WHERE "
     "((C_73.`id` = 1) AND (C_74.`id` = 2))  ",
     "one|two"},
    {"LeftOuterJoin", "SELECT a.id, s.name FROM all_types a LEFT OUTER JOIN small s ON s.id = a.id", "1.2",
     "SELECT C_61.`id` AS C_43, C_73.`name` AS C_43_0  FROM `all_types`  C_61 LEFT OUTER JOIN `small`  C_73 "
     "ON (C_73.`id` = C_61.`id`)  ",
     "1|one;2|two;3|three;4|NULL;5|NULL"},
    {"OuterJoinEscape", "SELECT a.id, s.name FROM {oj all_types a LEFT OUTER JOIN small s ON s.id = a.id}",
     "0.12",
     "SELECT C_61.`id` AS C_43, C_73.`name` AS C_43_0  FROM `all_types`  C_61 LEFT OUTER JOIN `small`  C_73 "
     "ON (C_73.`id` = C_61.`id`)  ",
     "1|one;2|two;3|three;4|NULL;5|NULL"},
    {"JoinChainInARow",
     "SELECT s.name, a.c_int FROM small s JOIN small t ON s.id = t.id JOIN all_types a ON t.id = a.id", "1.2",
     "SELECT C_73.`name` AS C_43, C_61.`c_int` AS C_43_0  FROM `small`  C_73 JOIN `small`  C_74 ON "
     "(C_73.`id` = C_74.`id`)  JOIN `all_types`  C_61 ON (C_74.`id` = C_61.`id`)  ",
     "one|3;two|-2147483648;three|2147483647"},
    {"NestedJoinOnTheRightDerivedTable",
     "SELECT s.name, a.c_int FROM all_types a JOIN (small s JOIN small t ON s.id = t.id) ON t.id = a.id",
     "1.2",
     "SELECT C_43.C_43_3 AS C_43_0, C_61.`c_int` AS C_43_1  FROM `all_types`  C_61 JOIN  ( SELECT  C_74.`id` "
     "AS C_43_2, C_73.`name` AS C_43_3  FROM `small`  C_73 JOIN `small`  C_74 ON (C_73.`id` = C_74.`id`)   "
     ")C_43 ON (C_43.C_43_2 = C_61.`id`)  ",
     "one|3;two|-2147483648;three|2147483647"},
    {"NestedJoinOnTheRightOfAProductDerivedTable",
     "SELECT a.id, t.name FROM all_types a CROSS JOIN (small s RIGHT OUTER JOIN small t ON s.id = t.id + 1) "
     "WHERE a.id = 1",
     "1.2",
     "SELECT C_61.`id` AS C_43_0, C_43.C_43_2 AS C_43_1  FROM `all_types`  C_61 JOIN  ( SELECT  C_74.`name` "
     "AS C_43_2  FROM `small`  C_73 RIGHT OUTER JOIN `small`  C_74 ON (C_73.`id` = (C_74.`id` + 1))   )C_43  "
     "WHERE (C_61.`id` = 1)  ",
     "1|one;1|two;1|three"},
    {"NonEquiJoinConditionInWhere", "SELECT s.id, t.id FROM small s INNER JOIN small t ON s.id < t.id", "1.2",
     "SELECT C_73.`id` AS C_43, C_74.`id` AS C_43_0  FROM `small`  C_73 JOIN `small`  C_74  WHERE (C_73.`id` "
     "< C_74.`id`) ",
     "1|2;1|3;2|3"},
    {"InSubquery", "SELECT name FROM small WHERE id IN (SELECT id FROM all_types WHERE c_int > 0)", "1.2",
     "SELECT C_5f736d616c6c.`name` AS C_43_0  FROM `small`  C_5f736d616c6c WHERE C_5f736d616c6c.`id` IN "
     "(SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
     "(C_5f616c6c5f7479706573.`c_int` > 0)  )  ",
     "one;three"},
    {"ExistsSubquery",
     "SELECT name FROM small s WHERE EXISTS (SELECT 1 FROM all_types a WHERE a.id = s.id AND a.c_int < 0)",
     "1.2",
     "SELECT C_73.`name` AS C_43  FROM `small`  C_73 WHERE EXISTS (SELECT 1 AS C_455850525f31  FROM "
     "`all_types`  C_61 WHERE ((C_61.`id` = C_73.`id`) AND (C_61.`c_int` < 0))  )  ",
     "two"},
    {"DerivedTable", "SELECT d.name FROM (SELECT name FROM small WHERE id > 1) d", "1.2",
     "SELECT C_43 AS C_43_0  FROM (SELECT C_5f736d616c6c.`name` AS C_43  FROM `small`  C_5f736d616c6c WHERE "
     "(C_5f736d616c6c.`id` > 1)  )  C_64 ",
     "two;three"},
    {"UnionOnHive11BecomesDistinctOverUnionAll", "SELECT id FROM small UNION SELECT id FROM all_types", "1.1",
     " SELECT DISTINCT  C_43.C_43_0 C_43_0  FROM  (SELECT C_5f736d616c6c.`id` AS C_43_0  FROM `small`  "
     "C_5f736d616c6c  UNION ALL SELECT C_5f616c6c5f7479706573.`id` AS C_43_0  FROM `all_types`  "
     "C_5f616c6c5f7479706573    )C_43",
     "1;2;3;4;5"},
    {"UnionOnHive12Stays", "SELECT id FROM small UNION SELECT id FROM all_types", "1.2",
     "SELECT C_5f736d616c6c.`id` AS C_43  FROM `small`  C_5f736d616c6c  UNION SELECT "
     "C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573  ",
     "1;2;3;4;5"},
    {"UnionAllOnHive012Wrapped", "SELECT id FROM small UNION ALL SELECT id FROM small", "0.12",
     " SELECT  C_43.C_43_0 C_43_0  FROM  (SELECT C_5f736d616c6c.`id` AS C_43_0  FROM `small`  C_5f736d616c6c "
     " UNION ALL SELECT C_5f736d616c6c_1.`id` AS C_43_0  FROM `small`  C_5f736d616c6c_1    )C_43",
     "1;2;3;1;2;3"},
    {"UnionAllOnHive013Bare", "SELECT id FROM small UNION ALL SELECT id FROM small", "0.13",
     "SELECT C_5f736d616c6c.`id` AS C_43  FROM `small`  C_5f736d616c6c  UNION ALL SELECT "
     "C_5f736d616c6c_0.`id` AS C_43  FROM `small`  C_5f736d616c6c_0  ",
     "1;2;3;1;2;3"},
    {"DerivedUnionOnHive11KeepsItsAliasBesideAJoin",
     "SELECT s.name FROM (SELECT id FROM small UNION SELECT id FROM small) t JOIN small s ON t.id = s.id",
     "1.1",
     "SELECT C_73.`name` AS C_43_2  FROM ( SELECT DISTINCT  C_43.C_43_0 C_43_0  FROM  (SELECT "
     "C_5f736d616c6c.`id` AS C_43_0  FROM `small`  C_5f736d616c6c  UNION ALL SELECT C_5f736d616c6c_1.`id` AS "
     "C_43_0  FROM `small`  C_5f736d616c6c_1    )C_43)  C_74 JOIN `small`  C_73 ON (C_43_0 = C_73.`id`)  ",
     "one;two;three"},
    {"LimitedBranchOnHive11SortedOverTheWrapper",
     "SELECT TOP 1 id FROM small WHERE id > 2 UNION SELECT id FROM small WHERE id = 1 ORDER BY id", "1.1",
     " SELECT DISTINCT  C_43.C_43_1 C_43_1  FROM  ( SELECT  C_43_0.C_43_1 C_43_1  FROM  (SELECT "
     "C_5f736d616c6c.`id` AS C_43_1  FROM `small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` > 2)   LIMIT 1  "
     "   "
     ")C_43_0 UNION ALL SELECT C_5f736d616c6c_2.`id` AS C_43_1  FROM `small`  C_5f736d616c6c_2 WHERE "
     "(C_5f736d616c6c_2.`id` = 1)     )C_43 ORDER BY C_43_1 ASC ",
     "1;3"},
    {"GroupByHaving", "SELECT c_boolean, COUNT(*) FROM all_types GROUP BY c_boolean HAVING COUNT(*) > 1",
     "1.2",
     "SELECT C_5f616c6c5f7479706573.`c_boolean` AS C_43, COUNT(1) AS C_455850525f31  FROM `all_types`  "
     "C_5f616c6c5f7479706573 GROUP BY C_5f616c6c5f7479706573.`c_boolean`  HAVING (COUNT(1) > 1)  ",
     "false|2;true|2"},
    {"DistinctWithEveryGroupingSelected",
     "SELECT DISTINCT c_boolean, COUNT(*) FROM all_types GROUP BY c_boolean", "1.2",
     "SELECT C_5f616c6c5f7479706573.`c_boolean` AS C_43, COUNT(1) AS C_455850525f31  FROM `all_types`  "
     "C_5f616c6c5f7479706573 GROUP BY C_5f616c6c5f7479706573.`c_boolean`   ",
     "NULL|1;false|2;true|2"},
    {"DistinctWithGroupingNotSelected", "SELECT DISTINCT COUNT(*) FROM all_types GROUP BY c_boolean", "1.2",
     "SELECT DISTINCT  C_43.C_455850525f31 C_455850525f31_0  FROM  (SELECT COUNT(1) AS C_455850525f31  FROM "
     "`all_types`  C_5f616c6c5f7479706573 GROUP BY C_5f616c6c5f7479706573.`c_boolean`    )C_43 ",
     "1;2"},
    {"OrderBy", "SELECT name FROM small ORDER BY id DESC", "1.2",
     "SELECT C_5f736d616c6c.`name` AS C_43, C_5f736d616c6c.`id` AS C_43_0  FROM `small`  C_5f736d616c6c  "
     "ORDER BY C_43_0 DESC ",
     "three|3;two|2;one|1"},
    {"TopBecomesLimit", "SELECT TOP 2 name FROM small ORDER BY id", "1.2",
     "SELECT C_5f736d616c6c.`name` AS C_43, C_5f736d616c6c.`id` AS C_43_0  FROM `small`  C_5f736d616c6c  "
     "ORDER BY C_43_0 ASC  LIMIT 2   ",
     "one|1;two|2"},
    {"TopSubquerySortedByAnotherKeyKeepsItsWidth",
     "SELECT name FROM small WHERE id IN (SELECT TOP 2 id FROM small ORDER BY name)", "1.2",
     "SELECT C_5f736d616c6c_4.`name` AS C_43_5  FROM `small`  C_5f736d616c6c_4 WHERE C_5f736d616c6c_4.`id` "
     "IN "
     "( SELECT  C_43.C_43_0 C_43_2  FROM  (SELECT C_5f736d616c6c.`id` AS C_43_0, C_5f736d616c6c.`name` AS "
     "C_43_1  FROM `small`  C_5f736d616c6c  ORDER BY C_43_1 ASC  LIMIT 2     )C_43)  ",
     "one;three"},
    {"TopSubqueryUnderAnyKeepsItsWidth",
     "SELECT name FROM small WHERE id > ANY (SELECT TOP 2 id FROM small ORDER BY name DESC)", "1.2",
     "SELECT C_5f736d616c6c_4.`name` AS C_43_5  FROM `small`  C_5f736d616c6c_4 WHERE (C_5f736d616c6c_4.`id` "
     "> "
     "ANY ( SELECT  C_43.C_43_0 C_43_2  FROM  (SELECT C_5f736d616c6c.`id` AS C_43_0, C_5f736d616c6c.`name` "
     "AS "
     "C_43_1  FROM `small`  C_5f736d616c6c  ORDER BY C_43_1 DESC  LIMIT 2     )C_43))  ",
     nullptr, "the test server has no quantified comparison"},
    {"AliasNumbering", "SELECT id + 1, id * 2 FROM small WHERE id = 3", "1.2",
     "SELECT (C_5f736d616c6c.`id` + 1) AS C_455850525f31, (C_5f736d616c6c.`id` * 2) AS C_455850525f32  FROM "
     "`small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = 3)  ",
     "4|6"},
    {"CountStarAsCountOne", "SELECT COUNT(*) FROM all_types", "1.2",
     "SELECT COUNT(1) AS C_455850525f31  FROM `all_types`  C_5f616c6c5f7479706573  ", "5"},
    {"LikeEscape", "SELECT name FROM small WHERE name LIKE 't!%%' ESCAPE '!' OR name LIKE 'o%' ESCAPE '!'",
     "1.2",
     "SELECT C_5f736d616c6c.`name` AS C_43  FROM `small`  C_5f736d616c6c WHERE ((C_5f736d616c6c.`name` LIKE "
     "'t!%%' ESCAPE '!') OR (C_5f736d616c6c.`name` LIKE 'o%' ESCAPE '!'))  ",
     "one"},
    {"LikeBackslashWithoutEscapeIsItself",
     "SELECT name FROM small WHERE name NOT LIKE '%\\%' AND name LIKE 't%'", "1.2",
     "SELECT C_5f736d616c6c.`name` AS C_43  FROM `small`  C_5f736d616c6c WHERE (((C_5f736d616c6c.`name` NOT "
     "RLIKE '(?s)^.*\\\\\\\\.*\\\\z')) AND (C_5f736d616c6c.`name` LIKE 't%'))  ",
     "two;three"},
};

TEST_F(SOSQLizerCaseTable, QueryShapes) {
    for (const SQLizerGeneratorCase& c : kSQLizerQueryShapeCases) {
        Check(c);
    }
}

const SQLizerGeneratorCase kSQLizerFunctionAndLiteralCases[] = {
    {"Left", "SELECT {fn LEFT(name, 2)} FROM small WHERE id = 3", "1.2",
     "SELECT SUBSTRING(C_5f736d616c6c.`name`, 1, 2) AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE "
     "(C_5f736d616c6c.`id` = 3)  ",
     "th"},
    {"RightLongerThanText", "SELECT {fn RIGHT(name, 10)}, {fn RIGHT(name, 2)} FROM small WHERE id = 3", "1.2",
     "SELECT SUBSTRING(C_5f736d616c6c.`name`, CAST(CASE WHEN LENGTH(C_5f736d616c6c.`name`) - 10 + 1 < 1 THEN "
     "1 ELSE LENGTH(C_5f736d616c6c.`name`) - 10 + 1 END AS INT)) AS C_455850525f31, "
     "SUBSTRING(C_5f736d616c6c.`name`, CAST(CASE WHEN LENGTH(C_5f736d616c6c.`name`) - 2 + 1 < 1 THEN 1 ELSE "
     "LENGTH(C_5f736d616c6c.`name`) - 2 + 1 END AS INT)) AS C_455850525f32  FROM `small`  C_5f736d616c6c "
     "WHERE (C_5f736d616c6c.`id` = 3)  ",
     "three|ee"},
    {"LengthWithoutTrailingBlanks", "SELECT {fn LENGTH('ab  ')} FROM small WHERE id = 1", "1.2",
     "SELECT LENGTH(RTRIM('ab  ')) AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE "
     "(C_5f736d616c6c.`id` = 1)  ",
     "2"},
    {"Char", "SELECT {fn CHAR(65)}, {fn CHAR(id + 199)} FROM small WHERE id = 1", "1.2",
     "SELECT DECODE(UNHEX(HEX(CAST(65 AS INT))), 'ISO-8859-1') AS C_455850525f31, "
     "DECODE(UNHEX(HEX(CAST((C_5f736d616c6c.`id` + 199) AS INT))), 'ISO-8859-1') AS C_455850525f32  FROM "
     "`small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = 1)  ",
     "A|\xC3\x88"},
    {"CharBeforeDecode", "SELECT {fn CHAR(65)} FROM small WHERE id = 1", "0.11",
     "SELECT CAST(UNHEX(HEX(CAST(65 AS INT))) AS STRING) AS C_455850525f31  FROM `small`  C_5f736d616c6c "
     "WHERE (C_5f736d616c6c.`id` = 1)  ",
     "A"},
    {"Atan2", "SELECT {fn ATAN2(1.0, 1.0)} FROM small WHERE id = 1", "1.2",
     "SELECT ( CASE WHEN (1.0 != 0) THEN 2*ATAN((SQRT(POW(1.0,2)+pow(1.0,2))-1.0)/1.0) WHEN (1.0 > 0) THEN "
     "ATAN(1.0/1.0) ELSE ATAN(1.0/1.0) + pi() END) AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE "
     "(C_5f736d616c6c.`id` = 1)  ",
     "0.7853981633974485"},
    {"ModKeepsSign", "SELECT {fn MOD(-7, 3)} FROM small WHERE id = 1", "1.2",
     "SELECT ((- 7) % 3) AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = 1)  ",
     "-1"},
    {"ConvertToVarchar", "SELECT {fn CONVERT(id, SQL_VARCHAR)} FROM small WHERE id = 2", "1.2",
     "SELECT CAST(C_5f736d616c6c.`id` AS STRING) AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE "
     "(C_5f736d616c6c.`id` = 2)  ",
     "2"},
    {"CastToDecimalLevel4", "SELECT {fn CONVERT(c_double, SQL_DECIMAL)} FROM all_types WHERE id = 1", "1.2",
     "SELECT CAST(C_5f616c6c5f7479706573.`c_double` AS DECIMAL(38,0)) AS C_455850525f31  FROM `all_types`  "
     "C_5f616c6c5f7479706573 WHERE (C_5f616c6c5f7479706573.`id` = 1)  ",
     nullptr, "SQLite keeps 2.25 where Hive rounds to the scale 0 written"},
    {"CastToDecimalLevel3", "SELECT {fn CONVERT(c_double, SQL_DECIMAL)} FROM all_types WHERE id = 1", "0.12",
     "SELECT CAST(C_5f616c6c5f7479706573.`c_double` AS DECIMAL) AS C_455850525f31  FROM `all_types`  "
     "C_5f616c6c5f7479706573 WHERE (C_5f616c6c5f7479706573.`id` = 1)  ",
     "2.25"},
    {"CastToIntegerLevel0", "SELECT CAST(c_double AS INTEGER) FROM all_types WHERE id = 1", "0.7",
     "SELECT CAST(C_5f616c6c5f7479706573.`c_double` AS INT) AS C_455850525f31  FROM `all_types`  "
     "C_5f616c6c5f7479706573 WHERE (C_5f616c6c5f7479706573.`id` = 1)  ",
     "2"},
    {"ConvertToDateRefused", "SELECT {fn CONVERT(c_timestamp, SQL_DATE)} FROM all_types", "1.2",
     "error: QuarnUnsupportSQLType", nullptr, "refused before anything is sent"},
    {"PlusOnStringsConcat", "SELECT name + '!' FROM small WHERE id = 1", "1.2",
     "SELECT CONCAT(C_5f736d616c6c.`name`, '!') AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE "
     "(C_5f736d616c6c.`id` = 1)  ",
     "one!"},
    {"ConcatFunction", "SELECT {fn CONCAT(name, 'x')} FROM small WHERE id = 1", "1.2",
     "SELECT CONCAT(C_5f736d616c6c.`name`, 'x') AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE "
     "(C_5f736d616c6c.`id` = 1)  ",
     "onex"},
    {"DateHive12", "SELECT id FROM all_types WHERE c_date = {d '2024-02-29'}", "1.2",
     "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
     "(C_5f616c6c5f7479706573.`c_date` = DATE '2024-02-29')  ",
     "1"},
    {"DateHive013", "SELECT id FROM all_types WHERE c_date = {d '2024-02-29'}", "0.13",
     "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
     "(C_5f616c6c5f7479706573.`c_date` = '2024-02-29')  ",
     "1"},
    {"DateLevel1", "SELECT id FROM all_types WHERE c_date = {d '2024-02-29'}", "0.10",
     "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
     "(C_5f616c6c5f7479706573.`c_date` = from_utc_timestamp('2024-02-29 00:00:00', 'UTC+00:00'))  ",
     nullptr, "SQLite compares the date column as text, where Hive widens it to the timestamp written"},
    {"DateLevel0", "SELECT id FROM all_types WHERE c_date = {d '2024-02-29'}", "0.7",
     "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
     "(C_5f616c6c5f7479706573.`c_date` = unix_timestamp('2024-02-29 00:00:00'))  ",
     nullptr, "Hive 0.7 compares the seconds; SQLite keeps dates as text"},
    {"TimeLevel1", "SELECT {t '10:20:30'} FROM small WHERE id = 1", "0.10",
     "SELECT from_utc_timestamp('1970-01-01 10:20:30', 'UTC+00:00') AS C_455850525f31  FROM `small`  "
     "C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = 1)  ",
     "1970-01-01 10:20:30"},
    {"TimestampHive12", "SELECT id FROM all_types WHERE c_timestamp = {ts '2024-02-29 12:34:56.123456'}",
     "1.2",
     "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
     "(C_5f616c6c5f7479706573.`c_timestamp` = TIMESTAMP '2024-02-29 12:34:56.123456')  ",
     "1"},
    {"TimestampHive11", "SELECT id FROM all_types WHERE c_timestamp = {ts '2024-02-29 12:34:56.123456'}",
     "1.1",
     "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
     "(C_5f616c6c5f7479706573.`c_timestamp` = '2024-02-29 12:34:56.123456')  ",
     "1"},
    {"IntervalLiteral", "SELECT c_timestamp + INTERVAL '1 02' DAY TO HOUR FROM all_types", "1.2",
     "SELECT (C_5f616c6c5f7479706573.`c_timestamp` + INTERVAL '1 02' DAY TO HOUR) AS C_455850525f31  FROM "
     "`all_types`  C_5f616c6c5f7479706573 ",
     nullptr, "SQLite has no interval type"},
};

TEST_F(SOSQLizerCaseTable, FunctionsAndLiterals) {
    for (const SQLizerGeneratorCase& c : kSQLizerFunctionAndLiteralCases) {
        Check(c);
    }
}

struct SQLizerParameterCase {
    SQLizerGeneratorCase generated;
    SQLizerTestParameter parameter;
};

std::vector<SQLizerParameterCase> SQLizerParameterCases() {
    using P = SQLizerTestParameter;
    return {
        {{"QuoteInChar", "SELECT ? FROM small WHERE id = 1", "1.2",
          "SELECT 'it\\'s \\\\ \\'quoted\\'' AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE "
          "(C_5f736d616c6c.`id` = 1)  ",
          "it's \\ 'quoted'"},
         P::Text("it's \\ 'quoted'", SQL_CHAR)},
        {{"WideCharWithEncoding", "SELECT ? FROM small WHERE id = 1", "1.2",
          "SELECT '\xC3\xA9\\'' AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = "
          "1)  ",
          "\xC3\xA9'"},
         P::Text(std::string("\xE9\0'\0", 4), SQL_WCHAR, Support::ENC_UTF16_LE)},
        {{"BigIntMinimum", "SELECT id FROM all_types WHERE c_bigint = ?", "1.2",
          "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
          "(C_5f616c6c5f7479706573.`c_bigint` = -9223372036854775808)  ",
          "2"},
         P::Value<int64_t>(SQL_BIGINT, INT64_MIN)},
        {{"IntegerMaximum", "SELECT id FROM all_types WHERE c_int = ?", "1.2",
          "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
          "(C_5f616c6c5f7479706573.`c_int` = 2147483647)  ",
          "3"},
         P::Value<int32_t>(SQL_INTEGER, INT32_MAX)},
        {{"SmallIntUnsigned", "SELECT ? FROM small WHERE id = 1", "1.2",
          "SELECT 65535 AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = 1)  ",
          "65535"},
         P::Value<uint16_t>(SQL_SMALLINT, 0xFFFF, true)},
        {{"BigIntUnsignedMaximum", "SELECT ? FROM small WHERE id = 1", "1.2",
          "SELECT 18446744073709551615 AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE "
          "(C_5f736d616c6c.`id` = 1)  ",
          nullptr, "SQLite reads integers above 2^63 as floating point"},
         P::Value<uint64_t>(SQL_BIGINT, UINT64_MAX, true)},
        {{"DoubleRoundTrip", "SELECT id FROM all_types WHERE c_double = ?", "1.2",
          "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
          "(C_5f616c6c5f7479706573.`c_double` = -1.7976931348623157e+308)  ",
          "2"},
         P::Value<double>(SQL_DOUBLE, -1.7976931348623157e308)},
        {{"DoubleSubnormal", "SELECT id FROM all_types WHERE c_double = ?", "1.2",
          "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
          "(C_5f616c6c5f7479706573.`c_double` = 5e-324)  ",
          "5"},
         P::Value<double>(SQL_DOUBLE, 4.9e-324)},
        {{"RealRoundTrip", "SELECT id FROM all_types WHERE c_float = ?", "1.2",
          "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
          "(C_5f616c6c5f7479706573.`c_float` = CAST(1.5 AS FLOAT))  ",
          "1"},
         P::Value<float>(SQL_REAL, 1.5f)},
        {{"RealNotExactInDouble", "SELECT id FROM all_types WHERE c_float = ?", "1.2",
          "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
          "(C_5f616c6c5f7479706573.`c_float` = CAST(3.4028234663852886e+38 AS FLOAT))  ",
          "3"},
         P::Value<float>(SQL_REAL, std::numeric_limits<float>::max())},
        {{"BitZero", "SELECT id FROM all_types WHERE c_boolean = ?", "1.2",
          "SELECT C_5f616c6c5f7479706573.`id` AS C_43  FROM `all_types`  C_5f616c6c5f7479706573 WHERE "
          "(C_5f616c6c5f7479706573.`c_boolean` = FALSE)  ",
          "2;5"},
         P::Value<uint8_t>(SQL_BIT, 0)},
        {{"NullAnyType", "SELECT ? FROM small WHERE id = 1", "1.2",
          "SELECT NULL AS C_455850525f31  FROM `small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = 1)  ",
          "NULL"},
         P::Null(SQL_INTEGER)},
        {{"DecimalRefused", "SELECT ? FROM small WHERE id = 1", "1.2", "error: QuarnUnknownType", nullptr,
          "refused before anything is sent"},
         P::Text("1.5", SQL_DECIMAL)},
    };
}

TEST_F(SOSQLizerCaseTable, ParametersWrittenIn) {
    for (SQLizerParameterCase& c : SQLizerParameterCases()) {
        std::vector<DSI::IParameterSource*> sources = {&c.parameter};
        Check(c.generated, &sources);
    }
}

// Each step changes the server's table `target`; the rows after it are the table's, ordered by a.
struct SQLizerDataChangeStep {
    const char* name;
    const char* sql;
    const char* hiveQL;
    const char* rowsAfter;
};

const SQLizerDataChangeStep kSQLizerDataChangeSteps[] = {
    {"SubsetColumnsPadded", "INSERT INTO target (b) VALUES ('x')",
     "INSERT INTO TABLE `target` VALUES (NULL, 'x', NULL)", "NULL|x|NULL"},
    {"BitLiteralsInValues", "INSERT INTO target VALUES (7, 'g', 0), (8, 'h', 00), (9, 'i', 1)",
     "INSERT INTO TABLE `target` VALUES (7, 'g', FALSE), (8, 'h', FALSE), (9, 'i', TRUE)",
     "NULL|x|NULL;7|g|false;8|h|false;9|i|true"},
    {"BitInsideExpressionStaysNumber", "INSERT INTO target VALUES (10, 'j', 0 + 1)",
     "INSERT INTO TABLE `target` VALUES (10, 'j', (0 + 1))",
     "NULL|x|NULL;7|g|false;8|h|false;9|i|true;10|j|true"},
    {"InsertSelectReordered", "INSERT INTO target (b, a) SELECT name, id FROM small WHERE id = 1",
     "INSERT INTO TABLE `target` SELECT C_5f736d616c6c.`id` AS C_43_0, C_5f736d616c6c.`name` AS C_43, NULL  "
     "FROM `small`  C_5f736d616c6c WHERE (C_5f736d616c6c.`id` = 1)  ",
     "NULL|x|NULL;1|one|NULL;7|g|false;8|h|false;9|i|true;10|j|true"},
    {"UpdateBitSetFalse", "UPDATE target SET b = 'y', c = 0 WHERE a = 1",
     "UPDATE `target`  SET `b` = 'y', `c` = FALSE WHERE (`a` = 1)",
     "NULL|x|NULL;1|y|false;7|g|false;8|h|false;9|i|true;10|j|true"},
    {"DeleteWhere", "DELETE FROM target WHERE a > 7 OR a IS NULL",
     "DELETE FROM `target` WHERE ((`a` > 7) OR (`a` IS NULL ))", "1|y|false;7|g|false"},
};

TEST_F(SOSQLizerCaseTable, DataChanges) {
    std::string error;
    s_server->Rows("DROP TABLE IF EXISTS target", error);
    s_server->Rows("CREATE TABLE target (a INT, b STRING, c BOOLEAN)", error);
    ASSERT_EQ(error, "");
    for (const SQLizerDataChangeStep& step : kSQLizerDataChangeSteps) {
        SCOPED_TRACE(std::string(step.name) + ": " + step.sql);
        const std::string hiveQL = m_bench.Generate(step.sql, "1.2");
        EXPECT_EQ(hiveQL, step.hiveQL);
        s_server->Rows(hiveQL, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(s_server->Rows("SELECT a, b, c FROM target ORDER BY a", error), step.rowsAfter);
    }
}

// Three parameter sets of two rows each go to the server as one statement, rows in set order.
TEST_F(SOSQLizerCaseTable, ParameterSetsBecomeOneInsert) {
    using P = SQLizerTestParameter;
    std::string error;
    s_server->Rows("DROP TABLE IF EXISTS target", error);
    s_server->Rows("CREATE TABLE target (a INT, b STRING, c BOOLEAN)", error);
    ASSERT_EQ(error, "");
    std::unique_ptr<SOSQLizer> sqlizer =
        m_bench.MakeSQLizer("INSERT INTO target (a, b) VALUES (?, ?), (?, ?)", "1.2");
    ASSERT_TRUE(sqlizer->IsInsertValues());
    std::vector<std::vector<P>> sets;
    for (int32_t set = 0; set < 3; ++set) {
        sets.push_back({P::Value<int32_t>(SQL_INTEGER, set * 2 + 1), P::Text(std::string(1, 'a' + set * 2)),
                        P::Value<int32_t>(SQL_INTEGER, set * 2 + 2), P::Text(std::string(1, 'b' + set * 2))});
    }
    Testing::SQLizerTestParameterSets iterator(sets);
    std::string hiveQL;
    sqlizer->GenerateInsertValues(&iterator, hiveQL);
    EXPECT_EQ(
        hiveQL,
        "INSERT INTO TABLE `target` VALUES (1, 'a', NULL), (2, 'b', NULL), (3, 'c', NULL), (4, 'd', NULL), "
        "(5, 'e', NULL), (6, 'f', NULL)");
    s_server->Rows(hiveQL, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s_server->Rows("SELECT a, b, c FROM target ORDER BY a", error),
              "1|a|NULL;2|b|NULL;3|c|NULL;4|d|NULL;5|e|NULL;6|f|NULL");
    // Without sets the markers stay markers, and no set's values linger.
    hiveQL.clear();
    sqlizer->Generate(hiveQL);
    EXPECT_EQ(hiveQL, "INSERT INTO TABLE `target` VALUES (?, ?, NULL), (?, ?, NULL)");
}

}  // namespace
}  // namespace Orvex::SparkODBC
