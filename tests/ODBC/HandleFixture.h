// HandleFixture: an environment of the layer over the test data store, whose connections record the
// transaction calls they receive and can be made transactional.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include "DSI/DSIDriverSingleton.h"
#include "ODBC/Connection.h"
#include "ODBC/DiagManager.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/ODBCTestSupport.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "TestDataStore/TestConnection.h"
#include "TestDataStore/TestEnvironment.h"

namespace Orvex::ODBC::Testing {

// What the data store connections of one environment were asked to do.
struct TransactionJournal {
    int begins = 0;
    int commits = 0;
    int rollbacks = 0;
    bool failBegin = false;
    // Connections made from now on report transaction support.
    bool transactional = false;
    bool readOnly = true;
    // The data source asks for a user name until it has one.
    bool needsUserName = false;
    // Runs inside every connect, on the connecting thread.
    std::function<void()> duringConnect;
};

class JournalConnection : public TestDataStore::TestConnection {
public:
    JournalConnection(DSI::IEnvironment* environment, TransactionJournal& journal)
        : TestConnection(environment), m_journal(journal) {
        SetTransactionCapable(journal.transactional ? SQL_TC_ALL : SQL_TC_NONE);
        SetReadOnly(journal.readOnly);
    }
    void BeginTransaction() override {
        ++m_journal.begins;
        if (m_journal.failBegin) {
            throw Support::ErrorException(static_cast<Support::DiagState>(63), Support::ODBC_COMPONENT_ID,
                                          u"GenErr");
        }
    }
    void Commit() override { ++m_journal.commits; }
    void Connect(const Support::DSIConnSettingRequestMap& settings) override {
        if (m_journal.duringConnect) {
            m_journal.duringConnect();
        }
        TestConnection::Connect(settings);
    }
    void UpdateConnectionSettings(const Support::DSIConnSettingRequestMap& settings,
                                  DSI::DSIConnSettingResponseMap& response) override {
        if (m_journal.needsUserName && settings.count(Support::orvex_wstring(u"UID")) == 0) {
            Support::AutoPtr<Support::ConnectionSetting> userName(
                new Support::ConnectionSetting(Support::SETTING_REQUIRED));
            userName->SetLabel(Support::orvex_wstring(u"User"));
            userName->AddValue(Support::Variant("?"));
            response[Support::orvex_wstring(u"UID")] = std::move(userName);
        }
    }
    void Rollback() override { ++m_journal.rollbacks; }

private:
    TransactionJournal& m_journal;
};

class JournalEnvironment : public TestDataStore::TestEnvironment {
public:
    JournalEnvironment(DSI::IDriver* driver, TransactionJournal& journal)
        : TestEnvironment(driver), m_journal(journal) {}
    Support::AutoPtr<DSI::IConnection> CreateConnection() override {
        return Support::AutoPtr<DSI::IConnection>(new JournalConnection(this, m_journal));
    }

private:
    TransactionJournal& m_journal;
};

inline std::string FirstSQLState(DiagManager& diagnostics) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (diagnostics.GetDiagRec(1, state, &native, nullptr, 0, &length) == SQL_NO_DATA) {
        return "";
    }
    return std::string(state, state + 5);
}

inline SQLPOINTER IntValue(SQLULEN value) {
    return reinterpret_cast<SQLPOINTER>(value);
}

class HandleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Driver::GetInstance().IsInitialized());
        // The process's own data store driver: its message source and factories are the ones in force.
        m_environment.reset(new Environment(
            Support::AutoPtr<DSI::IEnvironment>(new JournalEnvironment(DSI::GetDSIDriver(), m_journal))));
    }
    void TearDown() override { m_environment.reset(); }

    Environment& Env() { return *m_environment; }

    void SetODBCVersion(SQLINTEGER version) {
        ASSERT_EQ(SQL_SUCCESS, Env().SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, IntValue(version), 0));
    }

    // A new connection of the environment, found through the driver's registry as the exports do.
    Connection& Allocate(SQLHANDLE* handleOut = nullptr) {
        SQLHANDLE handle = nullptr;
        EXPECT_EQ(SQL_SUCCESS, Env().SQLAllocHandle(SQL_HANDLE_DBC, nullptr, &handle));
        if (handleOut != nullptr) {
            *handleOut = handle;
        }
        Connection* connection = Driver::GetInstance().GetConnection(handle);
        EXPECT_NE(nullptr, connection);
        return *connection;
    }

    static SQLRETURN Connect(Connection& connection) {
        SQLWCHAR text[] = {'D', 'R', 'I', 'V', 'E', 'R', '=', 'T', ';', 0};
        return connection.SQLDriverConnectW(nullptr, text, SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    }

    // Other tests replace the process's Platform with their own; these run on one of their own too.
    ScopedPlatform m_platform;
    TransactionJournal m_journal;
    Support::AutoPtr<Environment> m_environment;
};

}  // namespace Orvex::ODBC::Testing
