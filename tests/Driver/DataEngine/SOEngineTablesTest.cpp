// The tables the SQL engine opens through the data engine, against the test server: a server table
// read-only with its columns from the metadata cache, and the server-environment table.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IStatement.h"
#include "Driver/Core/DriverObjectsFixture.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Driver/DataEngine/SOMetadataCache.h"
#include "Driver/Retrieval/RetrievalTestCells.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "TestServer/TestServer.h"

namespace Orvex::SparkODBC {

namespace {

using EngineTableRows = std::vector<std::vector<std::string>>;

class SOEngineTables : public DriverObjectsFixture {
protected:
    void StartServer(TestServer::ServerOptions options = TestServer::ServerOptions()) {
        m_server.reset(new TestServer::TestServer(options));
        m_server->Start();
    }

    // A new connection, statement and engine; the earlier ones, and tables they opened, must be gone.
    SODataEngine& Engine(const std::string& keys = "") {
        m_engine.reset();
        m_statement.reset();
        m_connection = NewConnection();
        m_connection->Connect(Settings(m_server->Hs2Port(), keys));
        m_statement = m_connection->CreateStatement();
        m_engine = m_statement->CreateDataEngine();
        return static_cast<SODataEngine&>(*m_engine);
    }

    // Reads the rows until the end; an error ends the reading and is thrown after the rows read.
    static EngineTableRows ReadRows(SQLEngine::DSIExtResultSet& table, EngineTableRows& out_rows) {
        DSI::IColumns& columns = *table.GetSelectColumns();
        std::vector<Support::AutoPtr<Support::SqlData>> cells;
        for (uint16_t c = 0; c < columns.GetColumnCount(); ++c) {
            cells.push_back(
                Support::SqlDataFactory::GetInstance().CreateNewSqlData(columns.GetColumn(c)->GetMetadata()));
        }
        while (table.Move(DSI::FETCH_NEXT, 0)) {
            std::vector<std::string>& row = out_rows.emplace_back();
            for (uint16_t c = 0; c < cells.size(); ++c) {
                cells[c]->SetNull(false);
                table.RetrieveData(c, cells[c].get(), 0, -1);
                row.push_back(RetrievalTesting::Render(*cells[c]));
            }
        }
        return out_rows;
    }

    std::unique_ptr<TestServer::TestServer> m_server;
    Support::AutoPtr<SOConnection> m_connection;
    Support::AutoPtr<DSI::IStatement> m_statement;
    Support::AutoPtr<DSI::IDataEngine> m_engine;
};

std::vector<std::string> EngineTableColumnNames(SQLEngine::DSIExtResultSet& table) {
    std::vector<std::string> names;
    DSI::IColumns& columns = *table.GetSelectColumns();
    for (uint16_t c = 0; c < columns.GetColumnCount(); ++c) {
        Support::orvex_wstring name;
        columns.GetColumn(c)->GetName(name);
        names.push_back(name.GetAsEncodedString(Support::ENC_UTF8));
    }
    return names;
}

std::string EngineTableErrorKey(const std::function<void()>& call) {
    try {
        call();
    } catch (const Support::ErrorException& e) {
        return e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
    }
    return "no error";
}

TEST_F(SOEngineTables, ServerTableIsReadWholeAndRefusesWrites) {
    StartServer();
    SODataEngine& engine = Engine();
    // The one catalog in any letter case; an empty schema is the current database.
    Support::SharedPtr<SQLEngine::DSIExtResultSet> table = engine.OpenTable(u"spark", u"", u"Small", 0);
    ASSERT_TRUE(table.Get() != nullptr);
    EXPECT_EQ(EngineTableColumnNames(*table), (std::vector<std::string>{"id", "name"}));
    EngineTableRows rows;
    ReadRows(*table, rows);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(EngineTableErrorKey([&] { table->AppendRow(); }), "InsertNotSupportedError");
    EXPECT_EQ(EngineTableErrorKey([&] { table->DeleteRow(); }), "DeleteNotSupportedError");
    EXPECT_EQ(EngineTableErrorKey([&] { table->WriteData(0, nullptr, 0, false); }),
              "WriteBackNotSupportedError");

    EXPECT_TRUE(engine.OpenTable(u"SPARK", u"default", u"no_such_table", 0).Get() == nullptr);
    EXPECT_EQ(EngineTableErrorKey([&] { engine.OpenTable(u"HIVE", u"default", u"small", 0); }),
              "InvalidArgument");
}

// A table the engine creates is known to the statement at once; one it drops is gone for the next.
TEST_F(SOEngineTables, CreatedTablesCanBeOpenedAndDroppedOnes) {
    StartServer();
    SODataEngine& engine = Engine();
    const SOConnectionSettings& settings = engine.GetSettings();
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    columns->AddColumn(SOHiveResultSetUtilities::CreateColumn("SPARK", "default", "t", "id", 4, settings));
    columns->GetColumn(0)->GetMetadata()->SetTypeName(Support::orvex_wstring(u"INT"));
    std::vector<Support::AutoPtr<SQLEngine::TableConstraint>> constraints;
    engine.CreateTable(Support::SharedPtr<SQLEngine::TableSpecification>(
        new SQLEngine::TableSpecification(u"SPARK", u"", u"Made_Here", constraints, std::move(columns))));
    std::vector<std::string> tables;
    engine.GetMetadataCache().GetTables("default", tables);
    EXPECT_NE(std::find(tables.begin(), tables.end(), "made_here"), tables.end());
    Support::SharedPtr<SQLEngine::DSIExtResultSet> made =
        engine.OpenTable(u"SPARK", u"default", u"made_here", 0);
    ASSERT_TRUE(made.Get() != nullptr);
    EXPECT_EQ(EngineTableColumnNames(*made), (std::vector<std::string>{"id"}));

    engine.DropTable(u"SPARK", u"DEFAULT", u"MADE_HERE");
    made = nullptr;
    SODataEngine& next = Engine();
    EXPECT_TRUE(next.OpenTable(u"SPARK", u"default", u"made_here", 0).Get() == nullptr);
}

// Server functions are procedures of the one catalog, found only by their exact name.
TEST_F(SOEngineTables, ProceduresAreTheServersFunctionsByExactName) {
    StartServer();
    SODataEngine& engine = Engine();
    Support::SharedPtr<SQLEngine::DSIExtProcedure> found = engine.OpenProcedure(u"spark", u"", u"upper");
    ASSERT_TRUE(found.Get() != nullptr);
    EXPECT_EQ(found->GetParameters(), nullptr);
    EXPECT_TRUE(engine.OpenProcedure(u"SPARK", u"", u"UPPER").Get() == nullptr);
    EXPECT_TRUE(engine.OpenProcedure(u"SPARK", u"default", u"upper").Get() == nullptr);
    EXPECT_TRUE(engine.OpenProcedure(u"HIVE", u"", u"upper").Get() == nullptr);
}

// The server's environment rows come first, then the two the driver adds.
TEST_F(SOEngineTables, EnvironmentTableListsTheServersSettingsThenTheDriversRows) {
    StartServer();
    SODataEngine& engine = Engine();
    Support::SharedPtr<SQLEngine::DSIExtResultSet> table =
        engine.OpenTable(u"SPARK", u"Spark_System", u"SPARK_SYSTEM", 0);
    ASSERT_TRUE(table.Get() != nullptr);
    EXPECT_EQ(EngineTableColumnNames(*table), (std::vector<std::string>{"envkey", "envvalue"}));
    EngineTableRows rows;
    ReadRows(*table, rows);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_NE(
        std::find(rows.begin(), rows.end(), std::vector<std::string>{"spark.sql.hive.version", "1.2.1"}),
        rows.end());
    const SOConnectionSettings& settings = engine.GetSettings();
    EXPECT_EQ(rows[rows.size() - 2],
              (std::vector<std::string>{"sys.env.server.version", settings.m_serverVersion}));
    EXPECT_EQ(rows.back(),
              (std::vector<std::string>{"sys.env.distribution.vendor", settings.m_distribution}));
}

// A server lost while the environment is read is an error, never an environment that ends early
// with the driver's own rows after it.
TEST_F(SOEngineTables, EnvironmentTableReportsAFailureMidStream) {
    StartServer();
    SODataEngine& engine = Engine("RowsFetchedPerBlock=1");
    Support::SharedPtr<SQLEngine::DSIExtResultSet> table =
        engine.OpenTable(u"SPARK", u"spark_system", u"spark_system", 0);
    ASSERT_TRUE(table.Get() != nullptr);
    ASSERT_TRUE(table->Move(DSI::FETCH_NEXT, 0));
    m_server->Stop();
    // The block read ahead may still arrive; the server has more rows than that.
    EXPECT_THROW(while (table->Move(DSI::FETCH_NEXT, 0)){}, Support::ErrorException);
    EXPECT_THROW(table->Move(DSI::FETCH_NEXT, 0), Support::ErrorException);
}

}  // namespace

}  // namespace Orvex::SparkODBC
