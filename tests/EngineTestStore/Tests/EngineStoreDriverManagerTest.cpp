// The engine-backed test store's driver library through the unixODBC Driver Manager: it connects, names
// itself, refuses a bad switch, and answers catalog calls from the SQL engine.
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;

// The library needs no server: the port is never dialled.
constexpr int kEngineStoreNoPort = 0;

TEST(EngineStoreDriverManager, ConnectsAndNamesItself) {
    DriverManagerConnection connection(kEngineStoreNoPort, "IndexSeeks=Y;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    char name[64] = {};
    SQLSMALLINT length = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(connection.Handle(), SQL_DBMS_NAME, name, sizeof name, &length)));
    EXPECT_STREQ(name, "Orvex Engine Test Store");

    DriverManagerConnection refused(kEngineStoreNoPort, "IndexedJoins=maybe;");
    EXPECT_FALSE(refused.Connected());
    EXPECT_NE(refused.Error().find("HY024"), std::string::npos) << refused.Error();
}

TEST(EngineStoreDriverManager, CatalogCallsAnswerFromTheEngine) {
    DriverManagerConnection connection(kEngineStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement procedures(connection);
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLProcedures(procedures.Handle(), nullptr, 0, nullptr, 0,
                                    reinterpret_cast<SQLCHAR*>(const_cast<char*>("ENGINE%")), SQL_NTS)))
        << procedures.Error();
    std::vector<std::string> names;
    for (const std::vector<std::string>& row : procedures.Rows()) {
        names.push_back(row.at(2));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ENGINE_COUNT", "ENGINE_READS", "ENGINE_ROWS"}));

    DriverManagerStatement types(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetTypeInfo(types.Handle(), SQL_VARCHAR))) << types.Error();
    const std::vector<std::vector<std::string>> rows = types.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(0), "VARCHAR");

    DriverManagerStatement tables(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLTables(tables.Handle(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)))
        << tables.Error();
    EXPECT_TRUE(tables.Rows().empty());
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
