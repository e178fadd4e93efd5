// Settings a connect needs, given without a value or refused by the server, as applications meet them
// through the Driver Manager: a required key given empty is missing as an absent one is, a password given
// only empty is the empty password, and a browse-connect dialogue survives a wrong password.
#include <sql.h>
#include <sqlext.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/DriverManagerSession.h"
#include "EndToEnd/PlainLoginSession.h"

namespace Orvex::EndToEnd {
namespace {

// alice has a password, nobody an empty one.
class MissingSettingsTest : public PlainLoginSession {
protected:
    MissingSettingsTest() : PlainLoginSession("alice:secret\nnobody:\n") {}

    std::string Server() const {
        return "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(m_server->Hs2Port());
    }

    // SQLBrowseConnect through the narrow or the wide call; the request it writes goes to out_request.
    SQLRETURN Browse(const std::string& input, bool wide, std::string& out_request) {
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQL_ERROR;
        if (wide) {
            std::u16string text(input.begin(), input.end());
            SQLWCHAR out[1024] = {};
            rc = SQLBrowseConnectW(m_dbc, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS, out, 1024,
                                   &length);
            out_request.assign(out, out + length);
        } else {
            std::string text = input;
            SQLCHAR out[1024] = {};
            rc = SQLBrowseConnect(m_dbc, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out, sizeof out,
                                  &length);
            out_request.assign(reinterpret_cast<char*>(out), length);
        }
        return rc;
    }
};

// Without a value a required key fails with the same state and text as without the key; only a login
// the server refuses is 28000.
TEST_F(MissingSettingsTest, ARequiredKeyGivenEmptyIsMissingAsAnAbsentOne) {
    const std::string port = ";PORT=" + std::to_string(m_server->Hs2Port());
    const struct {
        const char* name;
        std::string absent;
        std::string empty;
    } cases[] = {
        {"host", "DRIVER={OrvexSpark}" + port, "DRIVER={OrvexSpark};HOST=" + port},
        {"host braced blank", "DRIVER={OrvexSpark}" + port, "DRIVER={OrvexSpark};HOST={ }" + port},
        {"port", "DRIVER={OrvexSpark};HOST=127.0.0.1", "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT="},
        {"user", Server() + ";AuthMech=3;ThriftTransport=1;PWD=secret",
         Server() + ";AuthMech=3;ThriftTransport=1;UID=;PWD=secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DriverManagerConnection absent(DriverManagerConnection::ConnectionText{c.absent, 0});
        const DriverManagerConnection empty(DriverManagerConnection::ConnectionText{c.empty, 0});
        EXPECT_FALSE(empty.Connected());
        EXPECT_EQ(absent.Error().substr(0, 6), "HY000:") << absent.Error();
        EXPECT_EQ(empty.Error(), absent.Error());
    }
    const DriverManagerConnection refused(DriverManagerConnection::ConnectionText{
        Server() + ";AuthMech=3;ThriftTransport=1;UID=alice;PWD=wrong", 0});
    EXPECT_EQ(refused.Error().substr(0, 6), "28000:") << refused.Error();
}

// PWD given empty where no source holds a password sends the empty one: the account that has it logs
// in, one with a password is refused, and a password the data source holds stays in force.
TEST_F(MissingSettingsTest, APasswordGivenOnlyEmptyIsTheEmptyPassword) {
    const std::string keys = ";AuthMech=3;ThriftTransport=1;";
    const DriverManagerConnection empty(
        DriverManagerConnection::ConnectionText{Server() + keys + "UID=nobody;PWD=", 0});
    EXPECT_TRUE(empty.Connected()) << empty.Error();
    const DriverManagerConnection refused(
        DriverManagerConnection::ConnectionText{Server() + keys + "UID=alice;PWD={}", 0});
    EXPECT_EQ(refused.Error().substr(0, 6), "28000:") << refused.Error();

    std::ofstream(PrivateOdbcFolder() / "user-odbc.ini", std::ios::app)
        << "[HoldsPassword]\nDriver=OrvexSpark\nHost=127.0.0.1\nPort=" << m_server->Hs2Port()
        << "\nAuthMech=3\nThriftTransport=1\nUID=alice\nPWD=secret\n\n";
    const DriverManagerConnection held(DriverManagerConnection::ConnectionText{"DSN=HoldsPassword;PWD=", 0});
    EXPECT_TRUE(held.Connected()) << held.Error();

    // A string that names the driver first ignores the DSN it names after: that data source's password
    // goes to no server the string names.
    const DriverManagerConnection driverFirst(
        DriverManagerConnection::ConnectionText{Server() + keys + "DSN=HoldsPassword;UID=alice", 0});
    EXPECT_FALSE(driverFirst.Connected());
    EXPECT_NE(driverFirst.Error().find("PWD"), std::string::npos) << driverFirst.Error();
}

// A host given empty is asked for, and the host supplied next connects.
TEST_F(MissingSettingsTest, ABrowseConnectAsksForAHostGivenEmpty) {
    std::string request;
    ASSERT_EQ(Browse("DRIVER={OrvexSpark};HOST=;PORT=" + std::to_string(m_server->Hs2Port()) +
                         ";AuthMech=3;ThriftTransport=1;UID=alice;PWD=secret",
                     false, request),
              SQL_NEED_DATA)
        << Diagnostics(SQL_HANDLE_DBC, m_dbc);
    EXPECT_NE(request.find("Host"), std::string::npos) << request;
    EXPECT_EQ(Browse("Host=127.0.0.1", false, request), SQL_SUCCESS) << Diagnostics(SQL_HANDLE_DBC, m_dbc);
}

// A wrong password keeps the dialogue: SQL_NEED_DATA with the server's 28000 and the request again, on the
// first call (which then asks for the credentials anew) and on a later one; the right password connects.
TEST_F(MissingSettingsTest, ABrowseConnectDialogueSurvivesAWrongPassword) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        std::string request;
        ASSERT_EQ(Browse(Server() + ";AuthMech=3;ThriftTransport=1;UID=alice;PWD=wrong", wide, request),
                  SQL_NEED_DATA)
            << Diagnostics(SQL_HANDLE_DBC, m_dbc);
        EXPECT_EQ(Diagnostics(SQL_HANDLE_DBC, m_dbc).substr(0, 6), "28000:");
        EXPECT_NE(request.find("PWD"), std::string::npos) << request;
        EXPECT_EQ(Browse("UID=alice;PWD=secret", wide, request), SQL_SUCCESS)
            << Diagnostics(SQL_HANDLE_DBC, m_dbc);
        SQLDisconnect(m_dbc);

        ASSERT_EQ(Browse(Server() + ";AuthMech=3;ThriftTransport=1", wide, request), SQL_NEED_DATA)
            << Diagnostics(SQL_HANDLE_DBC, m_dbc);
        EXPECT_EQ(Browse("UID=alice;PWD=wrong", wide, request), SQL_NEED_DATA);
        EXPECT_EQ(Diagnostics(SQL_HANDLE_DBC, m_dbc).substr(0, 6), "28000:");
        EXPECT_EQ(Browse("UID=alice;PWD=secret", wide, request), SQL_SUCCESS)
            << Diagnostics(SQL_HANDLE_DBC, m_dbc);
        SQLDisconnect(m_dbc);
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
