#include "Driver/Core/SOThriftHiveClient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Core/SOStringCellDataRetriever.h"
#include "Driver/Core/SOThriftHiveQueryContext.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC {
namespace {

namespace hive = Apache::Hadoop::Hive;
using Testing::ColumnNames;
using Testing::LogLineRecorder;
using TestServer::ServerOptions;

std::string SOThriftHiveClientKey(const Support::ErrorException& e) {
    return e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
}

std::vector<std::string> Params(const Support::ErrorException& e) {
    std::vector<std::string> params;
    for (const auto& param : e.GetMessageParams()) {
        params.push_back(param.GetAsEncodedString(Support::ENC_UTF8));
    }
    return params;
}

// One cell of a column type, read out of a hand-made row piece.
struct Cell {
    explicit Cell(int16_t sqlType)
        : type(Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0)),
          data(Support::SqlDataFactory::GetInstance().CreateNewSqlData(type.get())) {
        cursor.rowPieces.resize(1);
    }
    bool Read(const std::string& text, int64_t offset = 0, int64_t maxLength = -1) {
        cell = text;
        cursor.rowPieces[0] = {cell.data(), cell.size()};
        data->SetNull(false);
        return SOStringCellDataRetriever::Create(type.get(), nullptr, &cursor, 0)
            ->RetrieveData(*data, 0, offset, maxLength);
    }
    std::string Text() const {
        return std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }
    template <class T>
    T Value() const {
        return *static_cast<const T*>(data->GetBuffer());
    }
    Support::AutoPtr<Support::SqlTypeMetadata> type;
    Support::AutoPtr<Support::SqlData> data;
    SOResultCursor cursor;
    std::string cell;
};

TEST(SOStringCellDataRetriever, TextCellsBecomeValues) {
    {
        Cell varchar(SQL_VARCHAR);
        EXPECT_FALSE(varchar.Read("null"));
        EXPECT_FALSE(varchar.data->IsNull());
        EXPECT_EQ(varchar.Text(), "null");
        EXPECT_TRUE(varchar.Read("0123456789", 0, 4));
        EXPECT_EQ(varchar.Text(), "0123");
        EXPECT_FALSE(varchar.Read("0123456789", 8, 4));
        EXPECT_EQ(varchar.Text(), "89");
    }
    Cell integer(SQL_INTEGER);
    integer.Read("-12");
    EXPECT_EQ(integer.Value<int32_t>(), -12);
    // Text that is no number, whole, is refused as such rather than read up to its first letter.
    for (const auto& [type, text] : std::vector<std::pair<int16_t, const char*>>{{SQL_INTEGER, "12abc"},
                                                                                 {SQL_INTEGER, "null"},
                                                                                 {SQL_INTEGER, ""},
                                                                                 {SQL_BIGINT, "plain"},
                                                                                 {SQL_SMALLINT, "1.5"},
                                                                                 {SQL_DOUBLE, "plain"},
                                                                                 {SQL_DOUBLE, "2.5 EUR"},
                                                                                 {SQL_DECIMAL, "2.5 EUR"}}) {
        SCOPED_TRACE(text);
        Cell number(type);
        try {
            number.Read(text);
            ADD_FAILURE() << "read";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(e.GetDiagState(), Support::DIAG_INVALID_CHAR_VALUE_FOR_CAST);
            EXPECT_EQ(SOThriftHiveClientKey(e), "StrToNumConvFailed");
        }
    }

    Cell real(SQL_REAL);
    for (const char* largest : {"3.4028234663852886e38", "3.4028235e+38", "-3.4028235e+38"}) {
        SCOPED_TRACE(largest);
        real.Read(largest);
        EXPECT_EQ(std::fabs(real.Value<float>()), std::numeric_limits<float>::max());
    }
    // Hive's texts of NaN and the infinities, values of a single as of a double.
    real.Read("NaN");
    EXPECT_TRUE(std::isnan(real.Value<float>()));
    for (const char* infinity : {"Infinity", "-Infinity", "inf"}) {
        SCOPED_TRACE(infinity);
        real.Read(infinity);
        EXPECT_EQ(real.Value<float>(), infinity[0] == '-' ? -std::numeric_limits<float>::infinity()
                                                          : std::numeric_limits<float>::infinity());
    }
    Cell bit(SQL_BIT);
    bit.Read("false");
    EXPECT_EQ(bit.Value<uint8_t>(), 0);
    bit.Read("true");
    EXPECT_EQ(bit.Value<uint8_t>(), 1);
    Cell date(SQL_TYPE_DATE);
    date.Read("2024-02-29");
    EXPECT_ANY_THROW(date.Read("not a date"));
}

TEST(SOStringCellDataRetriever, UnreadableTextIsAConversionError) {
    const struct {
        int16_t sqlType;
        const char* text;
        const char* target;
    } cases[] = {{SQL_REAL, "1e39", "double32"},
                 {SQL_REAL, "3.4028236e+38", "double32"},
                 {SQL_BIT, "TRUE", "bit"},
                 {SQL_BIT, "1", "bit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Cell cell(c.sqlType);
        try {
            cell.Read(c.text);
            ADD_FAILURE() << "read";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(SOThriftHiveClientKey(e), "DataConversionError");
            EXPECT_EQ(Params(e), (std::vector<std::string>{c.text, "string cell info", c.target}));
        }
    }
}

TEST(SOStringCellDataRetriever, NullCellIsNullForEveryTypeAndSomeTypesHaveNoReader) {
    for (int16_t type : {SQL_VARCHAR, SQL_WVARCHAR, SQL_VARBINARY, SQL_BIT, SQL_DECIMAL, SQL_TINYINT,
                         SQL_INTEGER, SQL_BIGINT, SQL_REAL, SQL_DOUBLE, SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP,
                         SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_YEAR_TO_MONTH}) {
        SCOPED_TRACE(type);
        Cell cell(type);
        EXPECT_FALSE(cell.Read("NULL"));
        EXPECT_TRUE(cell.data->IsNull());
    }
    for (int16_t type : {SQL_NUMERIC, SQL_TYPE_TIME, SQL_GUID}) {
        Cell cell(type);
        try {
            SOStringCellDataRetriever::Create(cell.type.get(), nullptr, &cell.cursor, 0);
            ADD_FAILURE() << type;
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(SOThriftHiveClientKey(e), "QuarnUnknownType");
        }
    }
}

// The objects of one ODBC connection over the test server's HiveServer1 port, and one client.
class SOThriftHiveClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestServer::TestServer>(ServerOptions());
        server->Start();
        settings.m_host = "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(server->Hs1Port());
        settings.m_thriftTransport = TRANSPORT_BINARY;
        settings.m_authMech = AUTH_NONE;
        settings.m_serverType = SHARK_SERVER;
        settings.m_hiveMajorVersion = 0;
        settings.m_hiveMinorVersion = 8;
        settings.m_isHiveVersionKnown = true;
        MakeClient();
    }

    void MakeClient() {
        client.reset();
        pool.reset();
        database = std::make_unique<SOCurrentDatabaseManager>(&log, settings);
        pool = std::make_unique<SOHiveCxnPool>(settings, &log, nullptr, *database);
        client = std::make_unique<SOThriftHiveClient>(&log, settings, nullptr, nullptr, pool.get());
    }

    Support::AutoPtr<SOHiveQueryContext> Context(const std::string& sql,
                                                 const std::string* untranslated = nullptr) {
        return client->CreateQueryContext(sql, nullptr, false, nullptr, untranslated);
    }

    // Column 0 of every row as its text, block by block; throws what a fetch recorded.
    std::vector<std::string> Rows(SOHiveQueryContext& context) {
        std::vector<std::string> all;
        SORowBlock block;
        while (true) {
            client->FetchNext(block, context);
            client->ThrowOnFetchFailure(block);
            if (!block.hasRows) {
                return all;
            }
            for (int64_t row = 0; row < block.rowCount; ++row) {
                all.push_back(Cells(context, block, row)[0]);
            }
        }
    }

    std::vector<std::string> Cells(SOHiveQueryContext& context, SORowBlock& block, int64_t row) {
        context.cursor->currentBlock = &block;
        context.cursor->currentRow = row;
        client->ParseCurrentRow(context);
        std::vector<std::string> cells;
        for (const auto& piece : context.cursor->rowPieces) {
            cells.emplace_back(piece.text, piece.length);
        }
        return cells;
    }

    std::vector<std::string> Query(const std::string& sql) {
        auto context = client->CreateQueryContext(
            sql, nullptr, SOHiveResultSetUtilities::ReturnsNoResultSet(sql), nullptr, nullptr);
        client->Execute(*context);
        return Rows(*context);
    }

    // Closes the socket under the client, as a lost connection would.
    void BreakConnection(SOHiveQueryContext& context) {
        auto& slot = *static_cast<SOThriftHiveQueryContext&>(context).connectionSlot;
        dynamic_cast<hive::ThriftHiveClient&>(*slot->GetCxn()).getInputProtocol()->getTransport()->close();
    }

    std::vector<std::string> Executed() const {
        std::vector<std::string> statements;
        // Every new connection first enters the current database.
        for (const std::string& text : log.Texts(Support::LOG_DEBUG, "execute")) {
            const std::string statement = text.substr(text.find('=') + 2);
            if (statement.rfind("use ", 0) != 0) {
                statements.push_back(statement);
            }
        }
        return statements;
    }

    LogLineRecorder log{Support::LOG_DEBUG};
    SOConnectionSettings settings;
    std::unique_ptr<TestServer::TestServer> server;
    std::unique_ptr<SOCurrentDatabaseManager> database;
    std::unique_ptr<SOHiveCxnPool> pool;
    std::unique_ptr<SOThriftHiveClient> client;
};

TEST_F(SOThriftHiveClientTest, ExecutesAndReadsTextRowsBlockByBlock) {
    settings.m_rowsFetchedPerBlock = 2;
    MakeClient();
    auto context = Context("SELECT id, name FROM small ORDER BY id");
    SORowBlock block;
    client->FetchNext(block, *context);
    EXPECT_FALSE(block.hasRows);
    EXPECT_TRUE(Executed().empty());

    client->Execute(*context);
    EXPECT_EQ(ColumnNames(client->GetResultSetSchema(*context)), (std::vector<std::string>{"id", "name"}));
    ASSERT_EQ(context->retrievers.size(), 2u);
    client->FetchNext(block, *context);
    ASSERT_EQ(block.rowCount, 2);
    EXPECT_EQ(Cells(*context, block, 1), (std::vector<std::string>{"2", "two"}));
    auto id = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        context->resultBuffer->columnsInUse->GetColumn(0)->GetMetadata());
    context->retrievers[0]->RetrieveData(*id, 1, 0, -1);
    EXPECT_EQ(*static_cast<int32_t*>(id->GetBuffer()), 2);
    EXPECT_EQ(Rows(*context), std::vector<std::string>{"3"});
    EXPECT_EQ(client->GetServerName(), "");
    EXPECT_EQ(client->GetServerVersion(), "");
}

TEST_F(SOThriftHiveClientTest, RowsAreSplitIntoExactlyTheColumnCountOrRefused) {
    auto context = Context("SELECT 1");
    context->cursor.reset(new SOResultCursor());
    SORowBlock block;
    block.textRows = {"a\tb\tc", "a", "a\t", "k=v=w"};
    const struct {
        int64_t row;
        uint16_t columns;
        bool internal;
        std::vector<std::string> pieces;
    } cases[] = {
        {0, 3, false, {"a", "b", "c"}},
        {2, 2, false, {"a", ""}},
        {3, 2, true, {"k", "v=w"}},
        {1, 2, true, {"a", "NULL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        context->cursor->columnCount = c.columns;
        context->internal = c.internal;
        EXPECT_EQ(Cells(*context, block, c.row), c.pieces);
    }
    // A row with a field too few or too many (a value that holds a tab), or a row the block does not
    // have, is an error, never shifted values or a read past them.
    context->internal = false;
    const struct {
        int64_t row;
        uint16_t columns;
        const char* key;
    } refused[] = {
        {1, 3, "QuarnTextRowFieldCountError"},
        {0, 2, "QuarnTextRowFieldCountError"},
        {4, 3, "QuarnRowSetShapeError"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.row);
        context->cursor->columnCount = c.columns;
        try {
            Cells(*context, block, c.row);
            ADD_FAILURE();
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(SOThriftHiveClientKey(e), c.key);
        }
    }
}

TEST_F(SOThriftHiveClientTest, SemanticErrorFallsBackToTheUntranslatedStatement) {
    const std::string untranslated = "SELECT 2";
    auto context = Context("/*+ fault=error=42000:10001 */ SELECT 1", &untranslated);
    client->Execute(*context);
    EXPECT_EQ(Rows(*context), std::vector<std::string>{"2"});
    context.reset();

    const struct {
        const char* fault;
        bool disabled;
    } refused[] = {{"error=42S02:20000", false}, {"error=42000:10001", true}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.fault);
        settings.m_disableTranslatedToOriginalQueryFallback = c.disabled;
        MakeClient();
        auto failing = Context(std::string("/*+ fault=") + c.fault + " */ SELECT 1", &untranslated);
        try {
            client->Execute(*failing);
            ADD_FAILURE();
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(SOThriftHiveClientKey(e), "QuarnThriftHiveClientError");
            EXPECT_EQ(Params(e), std::vector<std::string>{"Injected error"});
        }
    }
}

TEST_F(SOThriftHiveClientTest, FailedFallbackReportsTheTranslatedStatementsError) {
    const std::string untranslated = "SELECT {fn UCASE('a')}";
    auto context = Context("/*+ fault=error=42000:10001 */ SELECT 1", &untranslated);
    try {
        client->Execute(*context);
        ADD_FAILURE();
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Params(e), std::vector<std::string>{"Injected error"});
    }
}

TEST_F(SOThriftHiveClientTest, FallbackIsLoggedWithLiteralsMaskedAtDebug) {
    const std::string untranslated = "SELECT {fn UCASE('hunter2')}";
    auto context = Context("/*+ fault=error=42000:10001 */ SELECT 'hunter2'", &untranslated);
    EXPECT_ANY_THROW(client->Execute(*context));
    const std::vector<std::string> logged = log.Texts(Support::LOG_DEBUG, "ExecuteWithFallback");
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("SELECT ?---. Now execute the fall back query: SELECT {fn UCASE(?)}"),
              std::string::npos)
        << logged[0];
}

TEST_F(SOThriftHiveClientTest, StatementIsSentAgainOnlyWhenItNeverReachedTheServer) {
    Query("CREATE TABLE once (id INT)");
    auto lost = client->CreateQueryContext("/*+ fault=drop-before-reply */ INSERT INTO once VALUES (1)",
                                           nullptr, true, nullptr, nullptr);
    EXPECT_THROW(client->Execute(*lost), Support::ErrorException);
    EXPECT_EQ(Query("SELECT count(*) FROM once"), std::vector<std::string>{"1"});

    // A connection that broke while idle fails the write of the request, which then goes out again.
    auto context = client->CreateQueryContext("INSERT INTO once VALUES (2)", nullptr, true, nullptr, nullptr);
    BreakConnection(*context);
    client->Execute(*context);
    EXPECT_EQ(Query("SELECT count(*) FROM once"), std::vector<std::string>{"2"});
}

// A statement that ran is not reported as if it had not when its result's description cannot be read.
TEST_F(SOThriftHiveClientTest, AnUnreadableDescriptionSaysTheStatementMayHaveRun) {
    auto context = Context("/*+ fault=wrong-name=getSchema */ SELECT 1");
    try {
        client->Execute(*context);
        client->GetResultSetSchema(*context);
        ADD_FAILURE() << "an unreadable description was read";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(SOThriftHiveClientKey(e), "QuarnStatementMayHaveRun");
    }
}

TEST_F(SOThriftHiveClientTest, FetchFailureIsReportedAndLeavesNoRowsBehind) {
    settings.m_rowsFetchedPerBlock = 2;
    MakeClient();
    auto context = Context("SELECT id FROM small ORDER BY id");
    client->Execute(*context);
    SORowBlock block;
    client->FetchNext(block, *context);
    ASSERT_EQ(block.rowCount, 2);
    BreakConnection(*context);
    client->FetchNext(block, *context);
    EXPECT_FALSE(block.hasRows);
    EXPECT_TRUE(block.textRows.empty());
    EXPECT_THROW(client->ThrowOnFetchFailure(block), Support::ErrorException);
    // The client goes on over a new connection.
    EXPECT_EQ(Query("SELECT 5"), std::vector<std::string>{"5"});
}

TEST_F(SOThriftHiveClientTest, ResultColumnsBeforeExecution) {
    DSI::DSIResultSetColumns given;
    given.AddColumn(
        SOHiveResultSetUtilities::CreateSelectColumn("c", "s", "t", "first", "int", &log, settings));
    given.AddColumn(
        SOHiveResultSetUtilities::CreateSelectColumn("c", "s", "t", "second", "string", &log, settings));
    SOResultBuffer holder;
    holder.givenColumns = &given;

    // Hive 0.14 and later: the probe learns the columns, named after the given ones, without a run.
    settings.m_hiveMinorVersion = 14;
    MakeClient();
    auto probed = client->CreateQueryContext("SELECT id, name, id AS other FROM small", nullptr, false,
                                             &holder, nullptr);
    EXPECT_EQ(ColumnNames(client->GetResultSetSchema(*probed)),
              (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(probed->executed);
    // The debug line masks the statement's numbers with its literals.
    EXPECT_EQ(Executed(), (std::vector<std::string>{
                              "SELECT * FROM (SELECT id, name, id AS other FROM small) LIMIT_ZERO LIMIT ?"}));
    probed.reset();

    // Earlier servers: the given columns, else empty columns with FastSQLPrepare, else a run.
    settings.m_hiveMinorVersion = 13;
    MakeClient();
    SOResultBuffer givenOnly;
    givenOnly.givenColumns = &given;
    auto withGiven = client->CreateQueryContext("SELECT id FROM small", nullptr, false, &givenOnly, nullptr);
    EXPECT_EQ(client->GetResultSetSchema(*withGiven), &given);
    settings.m_fastSQLPrepare = true;
    auto fast = Context("SELECT id FROM small");
    EXPECT_EQ(client->GetResultSetSchema(*fast)->GetColumnCount(), 0);
    settings.m_fastSQLPrepare = false;
    auto run = Context("SELECT id FROM small");
    EXPECT_EQ(ColumnNames(client->GetResultSetSchema(*run)), std::vector<std::string>{"id"});
    EXPECT_TRUE(run->executed);
}

TEST_F(SOThriftHiveClientTest, CatalogByMetastoreCallsOrByStatements) {
    Query("CREATE TABLE t_1 (a INT, b STRING)");
    for (uint16_t minor : {8, 10}) {
        SCOPED_TRACE(minor);
        settings.m_hiveMinorVersion = minor;
        MakeClient();
        log.Clear();
        std::vector<std::string> names;
        client->GetSchemaNames(names);
        EXPECT_NE(std::find(names.begin(), names.end(), "default"), names.end());
        client->GetTableNames(names, "default");
        EXPECT_NE(std::find(names.begin(), names.end(), "t_1"), names.end());
        DSI::DSIResultSetColumns columns;
        client->GetTableSchema(columns, "SPARK", "default", "t_1");
        EXPECT_EQ(ColumnNames(&columns), (std::vector<std::string>{"a", "b"}));
        const std::vector<std::string> byStatements = {"SHOW DATABASES", "SHOW TABLES FROM `default`",
                                                       "SELECT * FROM `default`.`t_1`"};
        EXPECT_EQ(Executed(), minor == 10 ? byStatements : std::vector<std::string>{});
    }
    // A backtick in a name cannot end the quoting.
    std::vector<std::string> names;
    try {
        client->GetTableNames(names, "x`y");
    } catch (const Support::ErrorException&) {
        // No such database; only the statement sent matters here.
    }
    EXPECT_EQ(Executed().back(), "SHOW TABLES FROM `x``y`");

    log.Clear();
    DSI::DSIResultSetColumns environment;
    client->GetTableSchema(environment, "SPARK", "SPARK_System", "spark_SYSTEM");
    EXPECT_EQ(ColumnNames(&environment), (std::vector<std::string>{"envkey", "envvalue"}));
    EXPECT_TRUE(log.Texts(Support::LOG_DEBUG, "get_schema").empty());
    EXPECT_TRUE(Executed().empty());
}

TEST_F(SOThriftHiveClientTest, FunctionsAreLoadedOnceAndSorted) {
    const std::vector<std::string> functions = client->GetFunctions();
    EXPECT_FALSE(functions.empty());
    EXPECT_TRUE(std::is_sorted(functions.begin(), functions.end()));
    log.Clear();
    EXPECT_EQ(client->GetFunctions(), functions);
    EXPECT_TRUE(Executed().empty());
}

TEST_F(SOThriftHiveClientTest, MetastoreCallIsRepeatedOnceOnANewConnection) {
    auto context = Context("SELECT 1");
    client->Execute(*context);
    BreakConnection(*context);
    std::vector<std::string> names;
    client->GetTableNames(names, "default");
    EXPECT_NE(std::find(names.begin(), names.end(), "small"), names.end());
}

}  // namespace
}  // namespace Orvex::SparkODBC
