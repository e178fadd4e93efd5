// PlainLoginSession: a test server that asks for a user name and password, and a Driver Manager
// environment and connection handle, not yet connected, for a test to connect with.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/DriverManagerSession.h"

namespace Orvex::EndToEnd {

class PlainLoginSession : public ::testing::Test {
protected:
    // users: the server's users file, "name:password" a line.
    explicit PlainLoginSession(std::string users) : m_users(std::move(users)) {}

    void SetUp() override {
        const std::filesystem::path users = PrivateOdbcFolder() / "plain-login-users";
        std::ofstream(users) << m_users;
        m_server = std::make_unique<TestServerProcess>(
            std::vector<std::string>{"--auth", "plain", "--users", users.string()});
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
    }
    void TearDown() override {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }

    std::unique_ptr<TestServerProcess> m_server;
    SQLHENV m_env = SQL_NULL_HANDLE;
    SQLHDBC m_dbc = SQL_NULL_HANDLE;

private:
    std::string m_users;
};

}  // namespace Orvex::EndToEnd
