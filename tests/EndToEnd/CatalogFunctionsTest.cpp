// The catalog functions through the unixODBC Driver Manager against the test server: what SQLTables,
// SQLColumns and SQLGetTypeInfo list, how search arguments are brought into the server's letter case,
// and one statement handle reused with different patterns.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/DriverManagerSession.h"

namespace Orvex::EndToEnd {

namespace {

using CatalogRows = std::vector<std::vector<std::string>>;

SQLCHAR* CatalogText(const char* text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
}

// A null argument is passed as a null pointer, every other one NUL-terminated.
SQLSMALLINT CatalogLength(const char* text) {
    return text == nullptr ? 0 : SQL_NTS;
}

// The chosen columns of each row.
CatalogRows CatalogColumns(const CatalogRows& rows, const std::vector<size_t>& columns) {
    CatalogRows picked;
    for (const std::vector<std::string>& row : rows) {
        std::vector<std::string>& out = picked.emplace_back();
        for (size_t column : columns) {
            out.push_back(column < row.size() ? row[column] : "<missing>");
        }
    }
    return picked;
}

class CatalogFunctions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<TestServerProcess>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    static std::unique_ptr<DriverManagerConnection> Connect(const std::string& extraKeys = "",
                                                            SQLULEN odbcVersion = SQL_OV_ODBC3) {
        auto connection =
            std::make_unique<DriverManagerConnection>(s_server->Hs2Port(), extraKeys, odbcVersion);
        EXPECT_TRUE(connection->Connected()) << connection->Error();
        return connection;
    }
    static std::unique_ptr<DriverManagerConnection> ConnectTo(bool hs1) {
        if (!hs1) {
            return Connect();
        }
        auto connection =
            std::make_unique<DriverManagerConnection>(s_server->Hs1Port(), "SparkServerType=1;");
        EXPECT_TRUE(connection->Connected()) << connection->Error();
        return connection;
    }

    static CatalogRows Tables(DriverManagerStatement& statement, const char* catalog, const char* schema,
                              const char* table, const char* types) {
        const SQLRETURN rc = SQLTables(statement.Handle(), CatalogText(catalog), CatalogLength(catalog),
                                       CatalogText(schema), CatalogLength(schema), CatalogText(table),
                                       CatalogLength(table), CatalogText(types), CatalogLength(types));
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
        return SQL_SUCCEEDED(rc) ? statement.Rows() : CatalogRows();
    }

    static CatalogRows Columns(DriverManagerStatement& statement, const char* schema, const char* table,
                               const char* column) {
        const SQLRETURN rc =
            SQLColumns(statement.Handle(), nullptr, 0, CatalogText(schema), CatalogLength(schema),
                       CatalogText(table), CatalogLength(table), CatalogText(column), CatalogLength(column));
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
        return SQL_SUCCEEDED(rc) ? statement.Rows() : CatalogRows();
    }

    static CatalogRows TypeInfo(DriverManagerStatement& statement, SQLSMALLINT type) {
        const SQLRETURN rc = SQLGetTypeInfo(statement.Handle(), type);
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
        return SQL_SUCCEEDED(rc) ? statement.Rows() : CatalogRows();
    }

    static std::unique_ptr<TestServerProcess> s_server;
};

std::unique_ptr<TestServerProcess> CatalogFunctions::s_server;

TEST_F(CatalogFunctions, ListFormsNameTheOneCatalogTheSchemasAndTheTableTypes) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(CatalogColumns(Tables(statement, SQL_ALL_CATALOGS, "", "", nullptr), {0, 1, 2}),
              (CatalogRows{{"SPARK", "<NULL>", "<NULL>"}}));
    EXPECT_EQ(CatalogColumns(Tables(statement, "", SQL_ALL_SCHEMAS, "", nullptr), {1}),
              (CatalogRows{{"default"}}));
    const CatalogRows types = CatalogColumns(Tables(statement, "", "", "", SQL_ALL_TABLE_TYPES), {3});
    EXPECT_NE(std::find(types.begin(), types.end(), std::vector<std::string>{"TABLE"}), types.end());
}

TEST_F(CatalogFunctions, SystemTableIsListedOnlyWhenAskedFor) {
    auto shown = Connect("ShowSystemTable=1;");
    DriverManagerStatement statement(*shown);
    EXPECT_EQ(CatalogColumns(Tables(statement, "", SQL_ALL_SCHEMAS, "", nullptr), {1}),
              (CatalogRows{{"default"}, {"spark_system"}}));
    EXPECT_EQ(CatalogColumns(Tables(statement, nullptr, "spark_system", "%", nullptr), {0, 1, 2}),
              (CatalogRows{{"SPARK", "spark_system", "spark_system"}}));
    EXPECT_EQ(CatalogColumns(Columns(statement, "spark_system", "spark_system", nullptr), {3, 5}),
              (CatalogRows{{"envkey", "STRING"}, {"envvalue", "STRING"}}));

    auto hidden = Connect();
    DriverManagerStatement plain(*hidden);
    EXPECT_TRUE(Tables(plain, nullptr, "spark_system", "%", nullptr).empty());
}

TEST_F(CatalogFunctions, TablesOfASchemaAreListedByPattern) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(CatalogColumns(Tables(statement, nullptr, "default", "small%", nullptr), {0, 1, 2}),
              (CatalogRows{{"SPARK", "default", "small"}, {"SPARK", "default", "small_view"}}));
    EXPECT_EQ(CatalogColumns(Tables(statement, nullptr, "%", "s_al_", nullptr), {2}),
              (CatalogRows{{"small"}}));
}

// Hive keeps names in lower case and the one catalog in upper case: the application's arguments are
// brought into that case before they are matched.
TEST_F(CatalogFunctions, SearchArgumentsTakeTheServersLetterCase) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(CatalogColumns(Tables(statement, "spark", "Default", "SMALL", "table"), {0, 1, 2, 3}),
              (CatalogRows{{"SPARK", "default", "small", "TABLE"}}));
    EXPECT_EQ(CatalogColumns(Columns(statement, "DEFAULT", "Small", "NA%"), {1, 2, 3}),
              (CatalogRows{{"default", "small", "name"}}));
}

TEST_F(CatalogFunctions, ColumnsDescribeTheTablesColumnsInOrder) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    // TABLE_NAME, COLUMN_NAME, DATA_TYPE, TYPE_NAME, ORDINAL_POSITION
    EXPECT_EQ(CatalogColumns(Columns(statement, "default", "small", nullptr), {2, 3, 4, 5, 16}),
              (CatalogRows{{"small", "id", "4", "INT", "1"}, {"small", "name", "12", "STRING", "2"}}));
    // A declared VARCHAR keeps its name; a STRING column of the same SQL type keeps its own.
    EXPECT_EQ(CatalogColumns(Columns(statement, "default", "all_types", "c\\_%r%"), {3, 4, 5, 6}),
              (CatalogRows{{"c_string", "12", "STRING", "255"},
                           {"c_varchar", "12", "VARCHAR", "20"},
                           {"c_char", "1", "CHAR", "10"},
                           {"c_binary", "-3", "BINARY", "32767"}}));
}

// Hive tables have no keys or indexes the driver could report: the functions answer with no rows, and
// so they do for a table or database the server does not have, over either protocol.
TEST_F(CatalogFunctions, KeysAndIndexesAreNone) {
    const struct {
        const char* schema;
        const char* table;
    } tables[] = {{"default", "small"}, {"default", "no_such_table"}, {"no_such_db", "small"}};
    for (const bool hs1 : {false, true}) {
        auto connection = ConnectTo(hs1);
        for (const auto& t : tables) {
            SCOPED_TRACE(std::string(hs1 ? "HiveServer1 " : "HiveServer2 ") + t.schema + "." + t.table);
            DriverManagerStatement statement(*connection);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLPrimaryKeys(statement.Handle(), nullptr, 0, CatalogText(t.schema),
                                                     SQL_NTS, CatalogText(t.table), SQL_NTS)))
                << statement.Error();
            EXPECT_TRUE(statement.Rows().empty());
            ASSERT_TRUE(
                SQL_SUCCEEDED(SQLStatistics(statement.Handle(), nullptr, 0, CatalogText(t.schema), SQL_NTS,
                                            CatalogText(t.table), SQL_NTS, SQL_INDEX_ALL, SQL_QUICK)))
                << statement.Error();
            const CatalogRows statistics = statement.Rows();
            for (const std::vector<std::string>& row : statistics) {
                // At most the table's own row, never an index.
                EXPECT_EQ(row.at(5), "<NULL>");
            }
        }
    }
}

// Backend tables of driver-side temporary tables, whichever connection made them, are not the
// application's tables; names that merely look alike stay.
TEST_F(CatalogFunctions, BackendTablesOfTemporaryTablesAreNotListed) {
    auto connection = Connect("UseNativeQuery=1;");
    DriverManagerStatement statement(*connection);
    const std::string backend = "orvextemp_0123456789abcdef0123456789abcdef_1_64";
    for (const std::string& name : {backend, std::string("orvextemp_short_1"), std::string("tmp_kept")}) {
        const std::string create = "CREATE TABLE " + name + " (a INT)";
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), CatalogText(create.c_str()), SQL_NTS)))
            << statement.Error();
    }
    EXPECT_EQ(CatalogColumns(Tables(statement, nullptr, "default", "orvextemp%", nullptr), {2}),
              (CatalogRows{{"orvextemp_short_1"}}));
    EXPECT_EQ(CatalogColumns(Tables(statement, nullptr, "default", "tmp%", nullptr), {2}),
              (CatalogRows{{"tmp_kept"}}));
    for (const std::string& name : {backend, std::string("orvextemp_short_1"), std::string("tmp_kept")}) {
        const std::string drop = "DROP TABLE " + name;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), CatalogText(drop.c_str()), SQL_NTS)))
            << statement.Error();
    }
}

// Each catalog call takes its own search arguments, however the same handle was used before.
// A catalog call's server operations end with its result: a table listed a moment ago can be dropped
// at once, also while the listing statement is still allocated.
TEST_F(CatalogFunctions, TableListedByACatalogCallCanBeDroppedAtOnce) {
    // The table statements go to the server as written; the catalog calls take the same road either way.
    auto connection = Connect("UseNativeQuery=1;");
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(
        statement.Handle(), CatalogText("CREATE TABLE dropped_after_listing (a INT)"), SQL_NTS)))
        << statement.Error();
    for (const char* table : {"dropped_after_listing", "%"}) {
        SCOPED_TRACE(table);
        EXPECT_FALSE(CatalogColumns(Tables(statement, nullptr, "default", table, nullptr), {2}).empty());
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        EXPECT_FALSE(Columns(statement, "default", "dropped_after_listing", nullptr).empty());
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    }
    DriverManagerStatement dropper(*connection);
    EXPECT_TRUE(SQL_SUCCEEDED(
        SQLExecDirect(dropper.Handle(), CatalogText("DROP TABLE dropped_after_listing"), SQL_NTS)))
        << dropper.Error();
    EXPECT_TRUE(
        CatalogColumns(Tables(statement, nullptr, "default", "dropped_after_listing", nullptr), {2}).empty());
}

// Servers list tables in five columns (early ones) or ten.
TEST_F(CatalogFunctions, TableListsOfEitherShapeAreRead) {
    for (const char* shape : {"catalog-columns=5", "catalog-columns=10"}) {
        SCOPED_TRACE(shape);
        TestServerProcess server({"--fault", shape});
        DriverManagerConnection connection(server.Hs2Port(), "");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement statement(connection);
        EXPECT_EQ(CatalogColumns(Tables(statement, nullptr, "default", "small", nullptr), {1, 2, 3}),
                  (CatalogRows{{"default", "small", "TABLE"}}));
    }
}

TEST_F(CatalogFunctions, OneHandleServesCallsWithDifferentPatterns) {
    auto connection = Connect("ShowSystemTable=1;");
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(CatalogColumns(Tables(statement, nullptr, "spark%", "%", nullptr), {1, 2}),
              (CatalogRows{{"spark_system", "spark_system"}}));
    EXPECT_EQ(CatalogColumns(Tables(statement, nullptr, "def%", "small", nullptr), {1, 2}),
              (CatalogRows{{"default", "small"}}));
    EXPECT_EQ(CatalogColumns(Columns(statement, "default", "small", "id"), {1, 2, 3}),
              (CatalogRows{{"default", "small", "id"}}));
    EXPECT_TRUE(Tables(statement, nullptr, "nothing%", "%", nullptr).empty());
}

// With SQL_ATTR_METADATA_ID the schema argument is a name, not a pattern: letter case and trailing
// blanks aside, and "_" stands for itself.
TEST_F(CatalogFunctions, IdentifierArgumentsAreNamesNotPatterns) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_METADATA_ID, reinterpret_cast<SQLPOINTER>(SQL_TRUE), 0)));
    EXPECT_EQ(CatalogColumns(Tables(statement, "SPARK", "DEFAULT  ", "small", nullptr), {1, 2}),
              (CatalogRows{{"default", "small"}}));
    EXPECT_TRUE(Tables(statement, "SPARK", "def%", "small", nullptr).empty());
}

struct CatalogTypeInfoCase {
    const char* name;
    const char* extraKeys;
    // (DATA_TYPE, TYPE_NAME) of every row, in the result's order.
    CatalogRows expected;
};

const CatalogTypeInfoCase kCatalogTypeInfoCases[] = {
    {"CapabilityLevel0",
     "SSP_spark.sql.hive.version=0.7.0;",
     {{"-7", "BOOLEAN"},
      {"-6", "TINYINT"},
      {"-5", "BIGINT"},
      {"4", "INT"},
      {"5", "SMALLINT"},
      {"7", "FLOAT"},
      {"8", "DOUBLE"},
      {"12", "STRING"}}},
    {"CapabilityLevel1",
     "SSP_spark.sql.hive.version=0.8.0;",
     {{"-7", "BOOLEAN"},
      {"-6", "TINYINT"},
      {"-5", "BIGINT"},
      {"-3", "BINARY"},
      {"4", "INT"},
      {"5", "SMALLINT"},
      {"7", "FLOAT"},
      {"8", "DOUBLE"},
      {"12", "STRING"},
      {"93", "TIMESTAMP"}}},
    {"CapabilityLevel2",
     "SSP_spark.sql.hive.version=0.11.0;",
     {{"-7", "BOOLEAN"},
      {"-6", "TINYINT"},
      {"-5", "BIGINT"},
      {"-3", "BINARY"},
      {"3", "DECIMAL"},
      {"4", "INT"},
      {"5", "SMALLINT"},
      {"7", "FLOAT"},
      {"8", "DOUBLE"},
      {"12", "STRING"},
      {"93", "TIMESTAMP"}}},
    {"CapabilityLevel3",
     "SSP_spark.sql.hive.version=0.12.0;",
     {{"-7", "BOOLEAN"},
      {"-6", "TINYINT"},
      {"-5", "BIGINT"},
      {"-3", "BINARY"},
      {"3", "DECIMAL"},
      {"4", "INT"},
      {"5", "SMALLINT"},
      {"7", "FLOAT"},
      {"8", "DOUBLE"},
      {"12", "VARCHAR"},
      {"12", "STRING"},
      {"91", "DATE"},
      {"93", "TIMESTAMP"}}},
    {"CapabilityLevel4",
     "",
     {{"-7", "BOOLEAN"},
      {"-6", "TINYINT"},
      {"-5", "BIGINT"},
      {"-3", "BINARY"},
      {"1", "CHAR"},
      {"3", "DECIMAL"},
      {"4", "INT"},
      {"5", "SMALLINT"},
      {"7", "FLOAT"},
      {"8", "DOUBLE"},
      {"12", "VARCHAR"},
      {"12", "STRING"},
      {"91", "DATE"},
      {"93", "TIMESTAMP"}}},
    {"UnicodeCharacterTypes",
     "UseUnicodeSqlCharacterTypes=1;",
     {{"-9", "VARCHAR"},
      {"-9", "STRING"},
      {"-8", "CHAR"},
      {"-7", "BOOLEAN"},
      {"-6", "TINYINT"},
      {"-5", "BIGINT"},
      {"-3", "BINARY"},
      {"3", "DECIMAL"},
      {"4", "INT"},
      {"5", "SMALLINT"},
      {"7", "FLOAT"},
      {"8", "DOUBLE"},
      {"91", "DATE"},
      {"93", "TIMESTAMP"}}},
};

TEST_F(CatalogFunctions, TypeInformationFollowsTheServersCapabilityLevel) {
    for (const CatalogTypeInfoCase& c : kCatalogTypeInfoCases) {
        SCOPED_TRACE(c.name);
        auto connection = Connect(c.extraKeys);
        DriverManagerStatement statement(*connection);
        EXPECT_EQ(CatalogColumns(TypeInfo(statement, SQL_ALL_TYPES), {1, 0}), c.expected);
    }
}

// An ODBC 2 application finds the date and timestamp types under its own codes.
TEST_F(CatalogFunctions, TypeInformationSpeaksTheApplicationsOdbcVersion) {
    auto connection = Connect("", SQL_OV_ODBC2);
    DriverManagerStatement statement(*connection);
    const CatalogRows rows = CatalogColumns(TypeInfo(statement, SQL_ALL_TYPES), {1, 0});
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{"9", "DATE"}), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{"11", "TIMESTAMP"}), rows.end());
}

// VARCHAR and STRING both stand for the variable-length character type, each as long as the
// connection's default string column length; VARCHAR, the exact type, comes first.
TEST_F(CatalogFunctions, OneTypeCanHaveTwoRows) {
    auto connection = Connect("DefaultStringColumnLength=300;");
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(CatalogColumns(TypeInfo(statement, SQL_VARCHAR), {0, 1, 2}),
              (CatalogRows{{"VARCHAR", "12", "300"}, {"STRING", "12", "300"}}));
    EXPECT_TRUE(TypeInfo(statement, SQL_WVARCHAR).empty());
    EXPECT_EQ(CatalogColumns(TypeInfo(statement, SQL_VARBINARY), {0, 2}), (CatalogRows{{"BINARY", "32767"}}));
}

}  // namespace

}  // namespace Orvex::EndToEnd
