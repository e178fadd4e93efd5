#include "Driver/Core/SOCurrentDatabaseManager.h"

#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC::Testing {
namespace {

TEST(SOCurrentDatabaseManager, ParsesUseStatements) {
    struct Case {
        const char* statement;
        const char* name;  // null: not a "use" statement
    };
    const Case cases[] = {
        {"USE mydb", "mydb"},        {"Use mydb", "mydb"},  {"  use\tmydb  extra words", "mydb"},
        {"use `my db`", "my db"},    {"use `a``b`", "a`b"}, {"use [sales]", "sales"},
        {"use \"x\"\"y\"", "x\"y"},  {"use `open", "open"}, {"use 'db'", "'db'"},
        {"use db; select 1", "db;"}, {"use", nullptr},      {"uSe", nullptr},
        {"select 1", nullptr},       {"", nullptr},         {"user db", nullptr},
        {"us db", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        std::string name = "unchanged";
        EXPECT_EQ(SOCurrentDatabaseManager::ParseUseStatement(c.statement, name), c.name != nullptr);
        EXPECT_EQ(name, c.name != nullptr ? c.name : "unchanged");
    }
}

// The HiveServer2 form against the test server, which knows only the database "default".
class CurrentDatabaseOverHs2 : public TestServer::Testing::TestServerTest {
protected:
    CoreTestLog log;
    SOConnectionSettings settings;
    SOCurrentDatabaseManager manager{&log, settings};
};

TEST_F(CurrentDatabaseOverHs2, RecordsOnlyWhatTheServerAccepted) {
    TestServer::Testing::Hs2Session session(server->Hs2Port());
    auto& client = *session.connection.client;
    manager.SetCurrentDatabase("start");
    EXPECT_FALSE(manager.ExecuteUseDatabaseStatement("select 1", client, session.handle));
    EXPECT_TRUE(manager.ExecuteUseDatabaseStatement("USE `Default`", client, session.handle));
    EXPECT_EQ(manager.GetCurrentDatabase(), "Default");

    try {
        manager.ExecuteUseDatabaseStatement("use nosuch", client, session.handle);
        ADD_FAILURE() << "the server took an unknown database";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(error.GetMessageKeyOrText(), Support::orvex_wstring("QuarnHQLSyntaxOrSemanticError"));
    }
    EXPECT_EQ(manager.GetCurrentDatabase(), "Default");
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
