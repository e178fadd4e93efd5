// StatementTestSupport: a connected connection of the ODBC layer over the in-memory test data store,
// whose data engine also understands a few scripted statements, for the statement tests.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <sql.h>
#include <sqlext.h>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/DSIStatement.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/OperationCanceledException.h"
#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/ODBCTestSupport.h"
#include "ODBC/Statement.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeUtilities.h"
#include "TestDataStore/TestConnection.h"
#include "TestDataStore/TestDataEngine.h"
#include "TestDataStore/TestDriver.h"
#include "TestDataStore/TestEnvironment.h"
#include "TestDataStore/TestQueryExecutor.h"

namespace Orvex::ODBC::StatementTesting {

// "UPDATE ..." changes two rows and returns no result set; "INSERT ..." does the same with one
// parameter. "WAIT ..." runs until it is cancelled (or gives up after a few seconds so a broken
// cancel fails the test instead of hanging it).
class ScriptedExecutor : public DSI::IQueryExecutor {
public:
    ScriptedExecutor(bool waitsForCancel, uint16_t parameters)
        : m_waitsForCancel(waitsForCancel), m_parameters(parameters) {}

    void CancelExecute() override { m_canceled = true; }
    void ClearCancel() override { m_canceled = false; }
    void PopulateParameters(DSI::IParameterRegistrar*) override {}
    void PushParamData(uint64_t, DSI::IParameterSource*) override { ++m_pushedPieces; }
    void FinalizePushedParamData() override {}
    void Execute(Support::IWarningListener*, DSI::IParameterSetIterator*, DSI::IParameterSetIterator*,
                 DSI::IParameterSetStatus*) override {
        m_executing = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_waitsForCancel && !m_canceled && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (m_canceled) {
            throw DSI::OperationCanceledException(Support::ODBC_COMPONENT_ID,
                                                  Support::orvex_wstring(u"OperationCanceled"));
        }
        m_results.ClearResults();
        m_results.AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(2)));
    }
    DSI::IResults* GetResults() override { return &m_results; }
    uint16_t GetNumParams() override { return m_parameters; }

    static std::atomic<bool> m_executing;
    static std::atomic<int> m_pushedPieces;

private:
    bool m_waitsForCancel;
    uint16_t m_parameters;
    std::atomic<bool> m_canceled{false};
    DSI::DSIResults m_results;
};

inline std::atomic<bool> ScriptedExecutor::m_executing{false};
inline std::atomic<int> ScriptedExecutor::m_pushedPieces{0};

// A SELECT of the test data store that already knows its result when it is prepared, as a data
// source that describes its queries does.
// It also checks that the engine that made it still lives whenever its results are read, as the
// executors of real engines rely on.
class DescribedSelect : public TestDataStore::TestQueryExecutor {
public:
    DescribedSelect(const Support::orvex_wstring& sql, std::shared_ptr<bool> engineAlive)
        : TestQueryExecutor(sql), m_engineAlive(std::move(engineAlive)) {
        Execute(nullptr, nullptr, nullptr, nullptr);
    }

    DSI::IResults* GetResults() override {
        EXPECT_TRUE(*m_engineAlive) << "results read after their data engine was deleted";
        return TestQueryExecutor::GetResults();
    }

private:
    std::shared_ptr<bool> m_engineAlive;
};

class ScriptedDataEngine : public TestDataStore::TestDataEngine {
public:
    explicit ScriptedDataEngine(DSI::IStatement* statement) : TestDataEngine(statement) {}
    ~ScriptedDataEngine() override { *m_alive = false; }

    Support::AutoPtr<DSI::IQueryExecutor> Prepare(const Support::orvex_wstring& sql) override {
        const std::u16string text = sql.GetAsWString();
        if (text.rfind(u"UPDATE", 0) == 0 || text.rfind(u"WAIT", 0) == 0 || text.rfind(u"INSERT", 0) == 0) {
            return Support::AutoPtr<DSI::IQueryExecutor>(
                new ScriptedExecutor(text[0] == u'W', text[0] == u'I' ? 1 : 0));
        }
        return Support::AutoPtr<DSI::IQueryExecutor>(new DescribedSelect(sql, m_alive));
    }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class ScriptedStatement : public DSI::DSIStatement {
public:
    explicit ScriptedStatement(DSI::IConnection* connection) : DSIStatement(connection, true) {}

    Support::AutoPtr<DSI::IDataEngine> CreateDataEngine() override {
        return Support::AutoPtr<DSI::IDataEngine>(new ScriptedDataEngine(this));
    }
};

class ScriptedConnection : public TestDataStore::TestConnection {
public:
    explicit ScriptedConnection(DSI::IEnvironment* environment) : TestConnection(environment) {}

    Support::AutoPtr<DSI::IStatement> CreateStatement() override {
        return Support::AutoPtr<DSI::IStatement>(new ScriptedStatement(this));
    }
};

class ScriptedEnvironment : public TestDataStore::TestEnvironment {
public:
    explicit ScriptedEnvironment(DSI::IDriver* driver) : TestEnvironment(driver) {}

    Support::AutoPtr<DSI::IConnection> CreateConnection() override {
        return Support::AutoPtr<DSI::IConnection>(new ScriptedConnection(this));
    }
};

inline SQLWCHAR* Wide(const char16_t* text) {
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text));
}

// The first diagnostic record's SQLSTATE, or "" without one.
inline std::string FirstSQLState(DiagManager& diagnostics) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (diagnostics.GetDiagRec(1, state, &native, nullptr, 0, &length) != SQL_SUCCESS &&
        diagnostics.GetRecordCount() == 0) {
        return "";
    }
    return std::string(state, state + 5);
}

// The process's Driver is a static object that, when the program ends, hands its type factories back
// to static holders that may already be gone. The statement tests are the ones that start it, so they
// give the factories back while every static still lives.
class DriverFactoriesReleased : public ::testing::Environment {
public:
    void TearDown() override {
        Support::SqlConverterFactory::InstallInstance(nullptr);
        Support::SqlDataFactory::InstallInstance(nullptr);
        Support::SqlDataTypeUtilities::InstallInstance(nullptr);
        Support::SqlTypeMetadataFactory::InstallInstance(nullptr);
        Support::SqlTypeUtilities::InstallInstance(nullptr);
    }
};

inline ::testing::Environment* const kDriverFactoriesReleased =
    ::testing::AddGlobalTestEnvironment(new DriverFactoriesReleased);

// An environment, a connected connection and its statements, over the scripted test data store.
class StatementFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_environment.reset(
            new Environment(Support::AutoPtr<DSI::IEnvironment>(new ScriptedEnvironment(&m_driver))));
        ASSERT_EQ(
            m_environment->SQLSetEnvAttr(
                SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(m_odbcVersion)), 0),
            SQL_SUCCESS);
        m_connection = Connect();
        ASSERT_NE(m_connection, nullptr);
    }

    void TearDown() override {
        for (SQLHANDLE connection : m_connections) {
            Connection* object = Driver::GetInstance().GetConnection(connection);
            if (object != nullptr) {
                object->SQLDisconnect(connection);
                m_environment->SQLFreeHandle(SQL_HANDLE_DBC, connection);
            }
        }
        m_environment.reset();
    }

    Connection* Connect() {
        SQLHANDLE handle = nullptr;
        if (m_environment->SQLAllocHandle(SQL_HANDLE_DBC, nullptr, &handle) != SQL_SUCCESS) {
            return nullptr;
        }
        m_connections.push_back(handle);
        Connection* connection = Driver::GetInstance().GetConnection(handle);
        const SQLRETURN rc = connection->SQLDriverConnectW(nullptr, Wide(u"DRIVER={Orvex};UID=u;PWD=p"),
                                                           SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << FirstSQLState(connection->GetDiagManager());
        return SQL_SUCCEEDED(rc) ? connection : nullptr;
    }

    Statement& NewStatement(Connection* connection = nullptr) {
        SQLHANDLE handle = nullptr;
        Connection* owner = connection == nullptr ? m_connection : connection;
        EXPECT_EQ(owner->SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &handle), SQL_SUCCESS);
        Statement* statement = Driver::GetInstance().GetStatement(handle);
        EXPECT_NE(statement, nullptr);
        return *statement;
    }

    SQLHANDLE NewDescriptor() {
        SQLHANDLE handle = nullptr;
        EXPECT_EQ(m_connection->SQLAllocHandle(SQL_HANDLE_DESC, nullptr, &handle), SQL_SUCCESS);
        return handle;
    }

    // Earlier tests may have replaced the process's Platform and left none behind.
    Testing::ScopedPlatform m_platform;
    // The version the application declares, set before SetUp runs.
    SQLINTEGER m_odbcVersion = SQL_OV_ODBC3;
    TestDataStore::TestDriver m_driver;
    Support::AutoPtr<Environment> m_environment;
    std::vector<SQLHANDLE> m_connections;
    Connection* m_connection = nullptr;
};

}  // namespace Orvex::ODBC::StatementTesting
