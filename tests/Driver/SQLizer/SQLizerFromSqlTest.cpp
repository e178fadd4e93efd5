#include <gtest/gtest.h>

#include "tests/Driver/SQLizer/SQLizerTestTrees.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SparkODBC::SQLizerTesting {
namespace {

using SQLEngine::Testing::BuilderEngine;

// Statements built by the SQL engine's own builders, written by the generic base with the driver's
// options: the shapes the builders give (proxies, DISTINCT, sorts over hidden columns) must come out
// as statements a server can run.
class SQLizerFromSqlTest : public ::testing::Test {
protected:
    SQLizerFromSqlTest() {
        m_engine.AddTable(u"t", {{u"a"}, {u"b"}});
        m_engine.AddTable(u"u", {{u"a"}, {u"c"}});
        m_engine.AddTable(u"v", {{u"a"}, {u"d"}});
    }

    std::string Generate(const std::string& sql, uint16_t major = 1, uint16_t minor = 2) {
        AEStatement* root = nullptr;
        try {
            root = m_engine.Prepare(sql);
        } catch (const Support::ErrorException& e) {
            return "not built: " + SQLEngine::Testing::ErrorText(e);
        }
        if (root == nullptr) {
            return "not built";
        }
        SQLizerHiveSettings settings(major, minor);
        SQLizerTestGenerator generator(root, settings.Get());
        generator.UseDriverOptions();
        try {
            return generator.Text();
        } catch (const Support::ErrorException& e) {
            return "not written: " + SQLEngine::Testing::ErrorText(e);
        }
    }

    BuilderEngine m_engine;
};

struct SQLizerSqlCase {
    const char* sql;
    uint16_t major;
    uint16_t minor;
    const char* expected;
};

TEST_F(SQLizerFromSqlTest, QueriesBuiltFromSqlText) {
    const SQLizerSqlCase cases[] = {
        {"SELECT a FROM t WHERE b > 1", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_5f74\" WHERE (\"C_5f74\".\"b\" > 1)  "},
        {"SELECT a, COUNT(*) FROM t GROUP BY a HAVING COUNT(*) > 1", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", COUNT(*) AS \"C_455850525f31\"  FROM \"t\"  \"C_5f74\" GROUP "
         "BY \"C_5f74\".\"a\"  HAVING (COUNT(*) > 1)  "},
        {"SELECT a, b FROM t ORDER BY b DESC, a", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", \"C_5f74\".\"b\" AS \"C_43_0\"  FROM \"t\"  \"C_5f74\"  ORDER "
         "BY \"C_43_0\" DESC, \"C_43\" ASC "},
        {"SELECT a FROM t ORDER BY b", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", \"C_5f74\".\"b\" AS \"C_43_0\"  FROM \"t\"  \"C_5f74\"  ORDER "
         "BY \"C_43_0\" ASC "},
        {"SELECT DISTINCT a FROM t", 1, 2,
         "SELECT DISTINCT \"C_5f74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_5f74\"  "},
        {"SELECT DISTINCT a, COUNT(*) FROM t GROUP BY a", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", COUNT(*) AS \"C_455850525f31\"  FROM \"t\"  \"C_5f74\" GROUP "
         "BY \"C_5f74\".\"a\"   "},
        {"SELECT DISTINCT COUNT(*) FROM t GROUP BY a", 1, 2,
         "SELECT DISTINCT  \"C_43\".\"C_455850525f31\" \"C_455850525f31_0\"  FROM  (SELECT COUNT(*) AS "
         "\"C_455850525f31\"  FROM \"t\"  \"C_5f74\" GROUP BY \"C_5f74\".\"a\"    )\"C_43\" "},
        {"SELECT t.a, u.c FROM t LEFT OUTER JOIN u ON t.a = u.a", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", \"C_5f75\".\"c\" AS \"C_43_0\"  FROM \"t\"  \"C_5f74\" LEFT "
         "OUTER JOIN \"u\"  \"C_5f75\" ON (\"C_5f74\".\"a\" = \"C_5f75\".\"a\")  "},
        {"SELECT t.a FROM t INNER JOIN u ON t.a < u.a WHERE t.b = 1", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_5f74\" INNER JOIN \"u\"  \"C_5f75\"  WHERE "
         "(\"C_5f74\".\"b\" = 1) AND (\"C_5f74\".\"a\" < \"C_5f75\".\"a\")  "},
        {"SELECT t.a, v.d FROM t JOIN u ON t.a = u.a JOIN v ON u.a = v.a", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", \"C_5f76\".\"d\" AS \"C_43_0\"  FROM \"t\"  \"C_5f74\" INNER "
         "JOIN \"u\"  \"C_5f75\" ON (\"C_5f74\".\"a\" = \"C_5f75\".\"a\")  INNER JOIN \"v\"  \"C_5f76\" ON "
         "(\"C_5f75\".\"a\" = \"C_5f76\".\"a\")  "},
        {"SELECT t.a, u.c FROM t CROSS JOIN u", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", \"C_5f75\".\"c\" AS \"C_43_0\"  FROM \"t\"  \"C_5f74\" CROSS "
         "JOIN \"u\"  \"C_5f75\"  "},
        {"SELECT x.a FROM (SELECT a FROM t) x WHERE x.a > 1", 1, 2,
         "SELECT \"C_43\" AS \"C_43_0\"  FROM (SELECT \"C_5f74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_5f74\" ) "
         " \"C_78\" WHERE (\"C_43\" > 1)  "},
        {"SELECT a FROM t WHERE a IN (SELECT a FROM u WHERE u.c = t.b)", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43_0\"  FROM \"t\"  \"C_5f74\" WHERE \"C_5f74\".\"a\" IN (SELECT "
         "\"C_5f75\".\"a\" AS \"C_43\"  FROM \"u\"  \"C_5f75\" WHERE (\"C_5f75\".\"c\" = \"C_5f74\".\"b\")  "
         ")  "},
        {"SELECT a FROM t UNION SELECT a FROM u", 1, 1,
         " SELECT DISTINCT  \"C_43\".\"C_43_0\" \"C_43_0\"  FROM  (SELECT \"C_5f74\".\"a\" AS \"C_43_0\"  "
         "FROM \"t\"  \"C_5f74\"  UNION ALL SELECT \"C_5f75\".\"a\" AS \"C_43_0\"  FROM \"u\"  \"C_5f75\"    "
         ")\"C_43\""},
        {"SELECT a FROM t UNION SELECT a FROM u", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_5f74\"  UNION SELECT \"C_5f75\".\"a\" AS "
         "\"C_43\"  FROM \"u\"  \"C_5f75\"  "},
        {"SELECT a FROM t UNION ALL SELECT a FROM u", 0, 12,
         " SELECT  \"C_43\".\"C_43_0\" \"C_43_0\"  FROM  (SELECT \"C_5f74\".\"a\" AS \"C_43_0\"  FROM \"t\"  "
         "\"C_5f74\"  UNION ALL SELECT \"C_5f75\".\"a\" AS \"C_43_0\"  FROM \"u\"  \"C_5f75\"    )\"C_43\""},
        {"SELECT a FROM t UNION ALL SELECT a FROM u", 0, 13,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_5f74\"  UNION ALL SELECT \"C_5f75\".\"a\" AS "
         "\"C_43\"  FROM \"u\"  \"C_5f75\"  "},
        {"SELECT TOP 3 a FROM t ORDER BY b", 1, 2,
         "SELECT TOP 3 \"C_5f74\".\"a\" AS \"C_43\", \"C_5f74\".\"b\" AS \"C_43_0\"  FROM \"t\"  \"C_5f74\"  "
         "ORDER BY \"C_43_0\" ASC  "},
        {"SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END, CASE a WHEN 1 THEN 2 ELSE -b END FROM t", 1, 2,
         "SELECT CASE WHEN (\"C_5f74\".\"a\" = 1) THEN 'x' ELSE 'y' END AS \"C_455850525f31\", CASE "
         "\"C_5f74\".\"a\" WHEN 1 THEN 2 ELSE (- \"C_5f74\".\"b\") END AS \"C_455850525f32\"  FROM \"t\"  "
         "\"C_5f74\" "},
        {"SELECT (a + b) * 2 - a / 3 FROM t WHERE b LIKE 'a!%' ESCAPE '!'", 1, 2,
         "SELECT (((\"C_5f74\".\"a\" + \"C_5f74\".\"b\") * 2) - (\"C_5f74\".\"a\" / 3)) AS "
         "\"C_455850525f31\"  FROM \"t\"  \"C_5f74\" WHERE (\"C_5f74\".\"b\" LIKE 'a!%' ESCAPE '!')  "},
        {"SELECT DISTINCT a FROM t ORDER BY a DESC", 1, 2,
         "SELECT DISTINCT \"C_5f74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_5f74\"   ORDER BY \"C_43\" DESC "},
        {"SELECT a, COUNT(*) FROM t GROUP BY a ORDER BY 2", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", COUNT(*) AS \"C_455850525f31\"  FROM \"t\"  \"C_5f74\" GROUP "
         "BY \"C_5f74\".\"a\"   ORDER BY \"C_455850525f31\" ASC "},
        {"SELECT * FROM t, u WHERE t.a = u.a", 1, 2,
         "SELECT \"C_5f74\".\"a\" AS \"C_43\", \"C_5f74\".\"b\" AS \"C_43_0\", \"C_5f75\".\"a\" AS "
         "\"C_43_1\", \"C_5f75\".\"c\" AS \"C_43_2\"  FROM \"t\"  \"C_5f74\" CROSS JOIN \"u\"  \"C_5f75\"  "
         "WHERE (\"C_5f74\".\"a\" = \"C_5f75\".\"a\")  "},
        {"UPDATE t SET b = 2 WHERE a = 1", 1, 2, "UPDATE \"t\"  SET \"b\" = 2 WHERE (\"a\" = 1)"},
        {"DELETE FROM t WHERE a = 1", 1, 2, "DELETE FROM \"t\" WHERE (\"a\" = 1)"},
    };
    for (const SQLizerSqlCase& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Generate(c.sql, c.major, c.minor), c.expected);
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC::SQLizerTesting
