// A partitioned table as either server describes it: Hive sets the partition section of DESC off with
// an empty row, Spark starts it at once with "# Partition Information". The table's columns are those
// before that section, whatever their names, so the engine reads statements on the table, parameters
// and all.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

TEST(PartitionedTable, ColumnsEndWherePartitionSectionBeginsInEitherLayout) {
    for (const char* layout : {"spark", "hive"}) {
        SCOPED_TRACE(layout);
        TestServerProcess server({"--desc-layout", layout});
        DriverManagerConnection native(server.Hs2Port(), "UseNativeQuery=1;");
        ASSERT_TRUE(native.Connected()) << native.Error();
        ConnectionRowsStep(
            native, "CREATE TABLE part_t (id INT, name STRING) PARTITIONED BY (p STRING, q DECIMAL(4,1))");
        ConnectionRowsStep(
            native,
            "INSERT INTO part_t VALUES (1, 'one', 'x', 1.5), (2, 'two', 'x', 2.5), (3, 'three', 'y', 1.5)");
        // The server's own description, as the driver reads it.
        const std::vector<StepRow> described = ConnectionRowsStep(native, "DESC part_t");
        ASSERT_GE(described.size(), 8u);
        EXPECT_EQ(described[4][0], std::string(layout) == "spark" ? "# Partition Information" : "");

        DriverManagerConnection connection(server.Hs2Port(), "");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        const std::string sql = "SELECT * FROM part_t WHERE id > ? ORDER BY id";
        ExpectEngineWrites(connection, "SELECT * FROM part_t WHERE id > 1 ORDER BY id");
        DriverManagerStatement statement(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(statement, sql))) << statement.Error();
        EXPECT_EQ(ColumnCountStep(statement), 4);
        SQLINTEGER floor = 1;
        SQLLEN floorLength = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                   SQL_INTEGER, 0, 0, &floor, 0, &floorLength)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        EXPECT_EQ(statement.Rows(),
                  ConnectionRowsStep(native, "SELECT * FROM part_t WHERE id > 1 ORDER BY id"));
        // The partition columns are ordinary columns of the table for the engine too.
        EXPECT_EQ(ConnectionRowsStep(connection,
                                     "SELECT p, COUNT(*) FROM part_t WHERE {fn LCASE(p)} = 'x' GROUP BY p"),
                  (std::vector<StepRow>{{"x", "2"}}));
    }
}

// The column names SQLColumns lists for a table of the default schema.
std::vector<std::string> ListedColumns(const DriverManagerConnection& connection, const std::string& table) {
    DriverManagerStatement statement(connection);
    EXPECT_TRUE(SQL_SUCCEEDED(SQLColumns(statement.Handle(), nullptr, 0, StepText("default"), SQL_NTS,
                                         StepText(table), SQL_NTS, nullptr, 0)))
        << statement.Error();
    std::vector<std::string> names;
    for (const StepRow& row : statement.Rows()) {
        names.push_back(row[3]);
    }
    return names;
}

// A column whose name begins with "#" is one of the table's columns: only a heading (its type cell
// empty or the heading word) begins a section of DESC.
TEST(PartitionedTable, ColumnsNamedWithAHashStayColumnsInEitherLayout) {
    for (const char* layout : {"spark", "hive"}) {
        SCOPED_TRACE(layout);
        TestServerProcess server({"--desc-layout", layout});
        DriverManagerConnection native(server.Hs2Port(), "UseNativeQuery=1;");
        ASSERT_TRUE(native.Connected()) << native.Error();
        for (const char* setup : {
                 "CREATE TABLE b (id INT, `a#b` STRING, `#tag` STRING, last INT)",
                 "INSERT INTO b VALUES (1, 'x', 't1', 10), (2, 'y', 't2', 20), (3, 'z', NULL, 30)",
                 "CREATE TABLE pb (id INT, `#tag` STRING) PARTITIONED BY (`#p` STRING)",
                 "INSERT INTO pb VALUES (1, 't1', 'p1'), (2, 't2', 'p2')",
             }) {
            ConnectionRowsStep(native, setup);
        }
        for (const bool hs1 : {false, true}) {
            SCOPED_TRACE(hs1 ? "HiveServer1" : "HiveServer2");
            DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                               hs1 ? "SparkServerType=1;" : "");
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            EXPECT_EQ(ListedColumns(connection, "b"),
                      (std::vector<std::string>{"id", "a#b", "#tag", "last"}));
            EXPECT_EQ(ListedColumns(connection, "pb"), (std::vector<std::string>{"id", "#tag", "#p"}));
            EXPECT_EQ(ConnectionRowsStep(connection, "SELECT * FROM b ORDER BY id"),
                      ConnectionRowsStep(native, "SELECT * FROM b ORDER BY id"));
            const std::string sql = "SELECT \"#tag\", last FROM b WHERE last > 15 ORDER BY last";
            ExpectEngineWrites(connection, sql);
            EXPECT_EQ(ConnectionRowsStep(connection, sql),
                      ConnectionRowsStep(native, "SELECT `#tag`, last FROM b WHERE last > 15 ORDER BY last"));
            EXPECT_EQ(
                ConnectionRowsStep(connection, "SELECT \"#p\", COUNT(*) FROM pb GROUP BY \"#p\" ORDER BY 1"),
                (std::vector<StepRow>{{"p1", "1"}, {"p2", "1"}}));
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
