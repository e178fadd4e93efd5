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
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/IColumnFactory.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "TestServer/TestServer.h"
#include "TestServer/TestServerClients.h"
#include "TestServer/WebHdfsStore.h"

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
    // tempTables stands for the product switch that lets a connection read EnableTempTable.
    // hs1 connects over the HiveServer1 protocol.
    SODataEngine& Engine(const std::string& keys = "", bool tempTables = false, bool hs1 = false) {
        m_engine.reset();
        m_statement.reset();
        m_connection = NewConnection();
        m_connection->GetSettings().m_isTempTableEnabled = tempTables;
        m_connection->Connect(hs1 ? Settings(m_server->Hs1Port(), "SparkServerType=1;" + keys)
                                  : Settings(m_server->Hs2Port(), keys));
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

// A cancel of the engine's execution reaches the tables it reads, which were opened before it began.
TEST_F(SOEngineTables, TablesStopWhenTheEnginesExecutionIsCancelled) {
    StartServer();
    SODataEngine& engine = Engine();
    engine.Prepare(u"SELECT id FROM small");
    Support::SharedPtr<SQLEngine::DSIExtResultSet> table = engine.OpenTable(u"SPARK", u"", u"small", 0);
    ASSERT_TRUE(table.Get() != nullptr);
    SQLEngine::DSIExtExecutorContext execution(engine.GetSharedContext(), nullptr);
    execution.SetCancel(true);
    try {
        table->Move(DSI::FETCH_NEXT, 0);
        ADD_FAILURE() << "not cancelled";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(e.GetDiagState(), static_cast<Support::DiagState>(68));  // HY008
    }
    execution.SetCancel(false);
    Support::SharedPtr<SQLEngine::DSIExtResultSet> again = engine.OpenTable(u"SPARK", u"", u"small", 0);
    EngineTableRows rows;
    ReadRows(*again, rows);
    EXPECT_EQ(rows.size(), 3u);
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

// The columns the engine makes for CREATE TABLE carry the server's type names, and the table the
// driver writes for the server has exactly those types.
TEST_F(SOEngineTables, CreateTableColumnsCarryTheServersTypeNames) {
    StartServer();
    SODataEngine& engine = Engine();
    // The column factory reads type names through the engine's context of the last Prepare.
    engine.Prepare(u"SELECT id FROM small");
    Support::AutoPtr<SQLEngine::DSIExtCustomBehaviorProvider> provider =
        engine.CreateCustomBehaviorProvider();
    provider->InitializeColumnFactory(&engine);
    struct EngineTypeCase {
        const char16_t* typeName;
        std::vector<Support::orvex_wstring> parameters;
        const char* hiveName;
        const char* serverType;
    };
    const EngineTypeCase cases[] = {
        {u"int", {}, "INT", "int"},
        {u"varchar", {u"10"}, "VARCHAR", "varchar(10)"},
        {u"CHAR", {u"5"}, "CHAR", "char(5)"},
        {u"string", {}, "STRING", "string"},
        {u"DOUBLE", {}, "DOUBLE", "double"},
        {u"Float", {}, "FLOAT", "float"},
        {u"SMALLINT", {}, "SMALLINT", "smallint"},
        {u"BIGINT", {}, "BIGINT", "bigint"},
        {u"TINYINT", {}, "TINYINT", "tinyint"},
        {u"boolean", {}, "BOOLEAN", "boolean"},
        {u"DECIMAL", {u"10", u"2"}, "DECIMAL", "decimal(10,2)"},
        {u"DATE", {}, "DATE", "date"},
        {u"timestamp", {}, "TIMESTAMP", "timestamp"},
    };
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const EngineTypeCase& c = cases[i];
        SCOPED_TRACE(Support::orvex_wstring(c.typeName).GetAsEncodedString(Support::ENC_UTF8));
        Support::AutoPtr<DSI::IColumn> column = provider->GetColumnFactory()->CreateColumn(
            u"SPARK", u"", u"typed_here", Support::orvex_wstring("c" + std::to_string(i)),
            Support::orvex_wstring(c.typeName), c.parameters, 1);
        const Support::SqlTypeMetadata& type = *column->GetMetadata();
        EXPECT_EQ(type.GetTypeName().GetAsEncodedString(Support::ENC_UTF8), c.hiveName);
        EXPECT_EQ(type.GetLocalTypeName().GetAsEncodedString(Support::ENC_UTF8), c.hiveName);
        columns->AddColumn(std::move(column));
    }
    std::vector<Support::AutoPtr<SQLEngine::TableConstraint>> constraints;
    engine.CreateTable(Support::SharedPtr<SQLEngine::TableSpecification>(
        new SQLEngine::TableSpecification(u"SPARK", u"", u"typed_here", constraints, std::move(columns))));
    TestServer::Testing::Hs2Session session(m_server->Hs2Port());
    const auto described = session.Execute("DESCRIBE typed_here");
    const std::vector<std::vector<std::string>> rows = session.Rows(described.operationHandle);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i][0]);
        std::string serverType = rows[i][1];
        Support::ToLowerAsciiInPlace(serverType);
        EXPECT_EQ(serverType, cases[i].serverType);
    }
}

Support::SharedPtr<SQLEngine::TableSpecification> EngineTableSpecification(
    const SOConnectionSettings& settings, const char16_t* table) {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    columns->AddColumn(SOHiveResultSetUtilities::CreateColumn("SPARK", "default", "t", "id", 4, settings));
    columns->GetColumn(0)->GetMetadata()->SetTypeName(Support::orvex_wstring(u"INT"));
    std::vector<Support::AutoPtr<SQLEngine::TableConstraint>> constraints;
    return Support::SharedPtr<SQLEngine::TableSpecification>(
        new SQLEngine::TableSpecification(u"SPARK", u"", table, constraints, std::move(columns)));
}

bool EngineTableListed(SODataEngine& engine, const std::string& name) {
    std::vector<std::string> tables;
    engine.GetMetadataCache().GetTables("default", tables);
    return std::find(tables.begin(), tables.end(), name) != tables.end();
}

std::vector<std::string> EngineServerTablesStartingWith(SODataEngine& engine, const std::string& prefix) {
    std::vector<std::string> names;
    engine.GetMetadataCache().GetClient().GetTableNames(names, "default");
    for (std::string& name : names) {
        Support::ToLowerAsciiInPlace(name);
    }
    names.erase(
        std::remove_if(names.begin(), names.end(),
                       [&](const std::string& name) { return name.compare(0, prefix.size(), prefix); }),
        names.end());
    return names;
}

// From Hive 0.14 on, a "#" table is the server's own TEMPORARY table under a name made of the
// connection's GUID: no WebHDFS address is needed, and the application sees only its "#" name.
TEST_F(SOEngineTables, TemporaryTablesOnAServerThatHasThemNeedNoWebHdfs) {
    StartServer();
    SODataEngine& engine = Engine();
    const SOConnectionSettings& settings = engine.GetSettings();
    ASSERT_TRUE(settings.m_isTempTableEnabled);
    ASSERT_EQ(settings.m_tempTableSessionId.size(), 32u);
    EXPECT_EQ(settings.m_tempTableSessionId.find_first_not_of("0123456789abcdef"), std::string::npos);

    engine.CreateTable(EngineTableSpecification(settings, u"#Scratch"));
    const std::vector<std::string> backend = EngineServerTablesStartingWith(engine, "tmp_");
    ASSERT_EQ(backend.size(), 1u);
    EXPECT_EQ(backend[0].compare(4, 32, settings.m_tempTableSessionId), 0) << backend[0];
    EXPECT_TRUE(EngineTableListed(engine, "#scratch"));
    EXPECT_FALSE(EngineTableListed(engine, backend[0]));
    Support::SharedPtr<SQLEngine::DSIExtResultSet> opened = engine.OpenTable(u"SPARK", u"", u"#SCRATCH", 0);
    ASSERT_TRUE(opened.Get() != nullptr);
    EXPECT_EQ(EngineTableColumnNames(*opened), (std::vector<std::string>{"id"}));
    EXPECT_EQ(
        EngineTableErrorKey([&] { engine.CreateTable(EngineTableSpecification(settings, u"#scratch")); }),
        "TempTableAlreadyExistsError");
    opened = nullptr;

    engine.DropTable(u"SPARK", u"", u"#scratch");
    EXPECT_TRUE(EngineServerTablesStartingWith(engine, "tmp_").empty());
    EXPECT_TRUE(engine.OpenTable(u"SPARK", u"", u"#scratch", 0).Get() == nullptr);
    // A name without a table is no error.
    engine.DropTable(u"SPARK", u"", u"#scratch");
}

// Below Hive 0.14 the connection reads the WebHDFS keys: the backend table's name carries its expiry,
// read from the HDFS clock through the connection's timestamp file, which the disconnect removes.
TEST_F(SOEngineTables, TemporaryTablesBelowHive014UseTheConnectionsWebHdfsKeys) {
    TestServer::ServerOptions options;
    options.webHdfsPort = 0;
    StartServer(options);
    SODataEngine& engine = Engine("SSP_aaa.jar=/opt/lib/hive-0.13.0.jar;WebHDFSHost=127.0.0.1;WebHDFSPort=" +
                                      std::to_string(m_server->WebHdfs()->Port()) +
                                      ";HDFSTempTableDir=/tmp/orvex tables;TempTableTTL=3",
                                  true);
    const SOConnectionSettings& settings = engine.GetSettings();
    ASSERT_EQ(settings.m_hiveMinorVersion, 13);
    EXPECT_EQ(settings.m_encodedHdfsTempTableDir, "/tmp/orvex%20tables");
    const std::string timestampFile =
        "/tmp/orvex tables/orvextemp_" + settings.m_tempTableSessionId + "_timestamp";
    EXPECT_EQ(settings.m_tempTableDirPath,
              "/tmp/orvex%20tables/orvextemp_" + settings.m_tempTableSessionId + "_timestamp");

    const int64_t before = TestServer::WebHdfsStore::NowMilliseconds();
    engine.CreateTable(EngineTableSpecification(settings, u"#t"));
    const std::string prefix = "orvextemp_" + settings.m_tempTableSessionId + "_";
    const std::vector<std::string> backend = EngineServerTablesStartingWith(engine, prefix);
    ASSERT_EQ(backend.size(), 1u);
    const int64_t expiry = std::stoll(backend[0].substr(prefix.size()));
    EXPECT_GE(expiry, before + 3 * 60000);
    EXPECT_LE(expiry, TestServer::WebHdfsStore::NowMilliseconds() + 3 * 60000);
    EXPECT_TRUE(m_server->Hdfs().Exists(timestampFile));
    EXPECT_TRUE(EngineTableListed(engine, "#t"));

    engine.DropTable(u"SPARK", u"", u"#t");
    EXPECT_TRUE(EngineServerTablesStartingWith(engine, prefix).empty());
    m_engine.reset();
    m_statement.reset();
    m_connection->Disconnect();
    EXPECT_FALSE(m_server->Hdfs().Exists(timestampFile));
}

// Below Hive 0.14 a closing connection removes the expired backend tables and files of connections
// that ended without dropping them, even when it made no temporary table itself.
TEST_F(SOEngineTables, DisconnectBelowHive014RemovesWhatOtherConnectionsLeft) {
    TestServer::ServerOptions options;
    options.webHdfsPort = 0;
    StartServer(options);
    TestServer::Testing::Hs2Session server(m_server->Hs2Port());
    const auto serverHasTable = [&server](const std::string& name) {
        for (const std::vector<std::string>& row : server.Rows(server.Run("SHOW TABLES"))) {
            if (row.at(0) == name) {
                return true;
            }
        }
        return false;
    };
    const std::string leftOver = "orvextemp_" + std::string(32, 'a') + "_1_64";
    server.Run("CREATE TABLE " + leftOver + " (a INT)");
    m_server->Hdfs().Create("/tmp/orvex/" + leftOver + "_0", "bob", "600");
    Engine("SSP_aaa.jar=/opt/lib/hive-0.13.0.jar;WebHDFSHost=127.0.0.1;WebHDFSPort=" +
               std::to_string(m_server->WebHdfs()->Port()),
           true);
    m_engine.reset();
    m_statement.reset();
    ASSERT_TRUE(serverHasTable(leftOver));
    m_connection->Disconnect();
    EXPECT_FALSE(serverHasTable(leftOver));
    EXPECT_TRUE(m_server->Hdfs().Paths().empty());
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

// The server's environment rows come first, then the two the driver adds, whichever protocol reads
// them: HiveServer2 sends key and value, HiveServer1 "key=value" texts that the driver splits.
TEST_F(SOEngineTables, EnvironmentTableListsTheServersSettingsThenTheDriversRows) {
    StartServer();
    for (const bool hs1 : {false, true}) {
        SCOPED_TRACE(hs1 ? "HiveServer1" : "HiveServer2");
        SODataEngine& engine = Engine("", false, hs1);
        Support::SharedPtr<SQLEngine::DSIExtResultSet> table =
            engine.OpenTable(u"SPARK", u"Spark_System", u"SPARK_SYSTEM", 0);
        ASSERT_TRUE(table.Get() != nullptr);
        EXPECT_EQ(EngineTableColumnNames(*table), (std::vector<std::string>{"envkey", "envvalue"}));
        EngineTableRows rows;
        ReadRows(*table, rows);
        ASSERT_GE(rows.size(), 3u);
        EXPECT_NE(
            std::find(rows.begin(), rows.end(), std::vector<std::string>{"spark.sql.hive.version", "2.3.9"}),
            rows.end());
        const SOConnectionSettings& settings = engine.GetSettings();
        EXPECT_EQ(rows[rows.size() - 2],
                  (std::vector<std::string>{"sys.env.server.version", settings.m_serverVersion}));
        EXPECT_EQ(rows.back(),
                  (std::vector<std::string>{"sys.env.distribution.vendor", settings.m_distribution}));
    }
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
