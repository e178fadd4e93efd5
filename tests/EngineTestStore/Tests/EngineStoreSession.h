// EngineStoreSession: the engine-backed test store in-process, from its driver to one statement's data
// engine, with a memory budget and a swap directory of the test's own.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IConnection.h"
#include "DSI/IEnvironment.h"
#include "DSI/IStatement.h"
#include "EngineTestStore/EngineConnection.h"
#include "EngineTestStore/EngineDataEngine.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/DSIConnSettingRequestMap.h"
#include "Support/ErrorException.h"
#include "TestDataStore/TestDriver.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"

namespace Orvex::EngineTestStore::Testing {

// The SQLSTATE an action threw or, without one, its message key; "none" when it threw nothing.
inline std::string ThrownStateOrKey(const std::function<void()>& action) {
    try {
        action();
    } catch (const Support::ErrorException& error) {
        const std::string state = error.GetSQLState().GetText();
        return state.empty() ? error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8) : state;
    }
    return "none";
}

class EngineStoreSession : public DSI::Testing::StorageFixture {
protected:
    void TearDown() override {
        m_engine.reset();
        m_statement.reset();
        if (m_connection) {
            m_connection->Disconnect();
        }
        m_connection.reset();
        m_environment.reset();
        m_driver.reset();
        StorageFixture::TearDown();
    }

    // Connects with the given settings; the engine is the new statement's.
    void Connect(std::initializer_list<std::pair<const char16_t*, const char*>> settings = {}) {
        m_driver.reset(new TestDataStore::TestDriver(&MakeConnection));
        m_environment = m_driver->CreateEnvironment();
        m_connection = m_environment->CreateConnection();
        Support::DSIConnSettingRequestMap map;
        for (const auto& [key, value] : settings) {
            map[Support::orvex_wstring(key)] = Support::Variant(value);
        }
        m_connection->Connect(map);
        NewStatement();
    }
    void NewStatement() {
        m_engine.reset();
        m_statement = m_connection->CreateStatement();
        Support::AutoPtr<DSI::IDataEngine> engine = m_statement->CreateDataEngine();
        m_engine.reset(static_cast<EngineDataEngine*>(engine.release()));
    }

    // CREATE TABLE through the data engine, as the engine's DDL does.
    void CreateTable(const char16_t* name, std::initializer_list<DSI::Testing::ColumnSpec> columns) {
        Support::AutoPtr<DSI::DSIResultSetColumns> made(new DSI::DSIResultSetColumns());
        for (const DSI::Testing::ColumnSpec& column : columns) {
            made->AddColumn(DSI::Testing::MakeColumn(column.sqlType, column.name, column.length));
        }
        std::vector<Support::AutoPtr<SQLEngine::TableConstraint>> constraints;
        Support::SharedPtr<SQLEngine::TableSpecification> specification(new SQLEngine::TableSpecification(
            Support::orvex_wstring(), Support::orvex_wstring(), Support::orvex_wstring(name), constraints,
            Support::AutoPtr<DSI::IColumns>(made.release())));
        m_engine->CreateTable(specification);
    }
    Support::SharedPtr<SQLEngine::DSIExtResultSet> Open(const char16_t* name, int32_t openMode = 0) {
        return m_engine->OpenTable(Support::orvex_wstring(), Support::orvex_wstring(),
                                   Support::orvex_wstring(name), openMode);
    }

    Support::AutoPtr<DSI::IDriver> m_driver;
    Support::AutoPtr<DSI::IEnvironment> m_environment;
    Support::AutoPtr<DSI::IConnection> m_connection;
    Support::AutoPtr<DSI::IStatement> m_statement;
    Support::AutoPtr<EngineDataEngine> m_engine;

private:
    static Support::AutoPtr<DSI::IConnection> MakeConnection(DSI::IEnvironment* environment) {
        return Support::AutoPtr<DSI::IConnection>(new EngineConnection(environment));
    }
};

}  // namespace Orvex::EngineTestStore::Testing
