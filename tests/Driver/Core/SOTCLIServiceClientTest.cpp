#include "Driver/Core/SOTCLIServiceClient.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../Retrieval/RetrievalTestCells.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "DSI/OperationCanceledException.h"
#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Core/SOSessionManager.h"
#include "Driver/Core/SOTCLIQueryContext.h"
#include "Driver/Core/SOTCLIServiceUtils.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;
using Testing::ColumnNames;
using Testing::LogLineRecorder;
using TestServer::Fault;
using TestServer::ServerOptions;

std::string SOTCLIServiceClientKey(const Support::ErrorException& e) {
    return e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
}

std::string FirstParam(const Support::ErrorException& e) {
    return e.GetMessageParams().empty() ? "" : e.GetMessageParams()[0].GetAsEncodedString(Support::ENC_UTF8);
}

// Column 0 of a block as text, whichever form it came in.
std::vector<std::string> FirstColumn(const SORowBlock& block) {
    std::vector<std::string> cells;
    const hs2::TRowSet& rows = block.fetchResponse.results;
    if (!rows.columns.empty()) {
        const hs2::TColumn& column = rows.columns[0];
        for (int32_t v : column.i32Val.values) {
            cells.push_back(std::to_string(v));
        }
        for (int64_t v : column.i64Val.values) {
            cells.push_back(std::to_string(v));
        }
        for (const std::string& v : column.stringVal.values) {
            cells.push_back(v);
        }
        return cells;
    }
    for (const hs2::TRow& row : rows.rows) {
        const hs2::TColumnValue& value = row.colVals[0];
        cells.push_back(value.__isset.i32Val   ? std::to_string(value.i32Val.value)
                        : value.__isset.i64Val ? std::to_string(value.i64Val.value)
                                               : value.stringVal.value);
    }
    return cells;
}

// The objects of one ODBC connection over the test server, and one statement's client.
class SOTCLIServiceClientTest : public ::testing::Test {
protected:
    void SetUp() override { Start(ServerOptions()); }

    void Start(const ServerOptions& options) {
        client.reset();
        sessions.reset();
        pool.reset();
        database.reset();
        server = std::make_unique<TestServer::TestServer>(options);
        server->Start();
        settings.m_host = "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(server->Hs2Port());
        settings.m_thriftTransport = TRANSPORT_BINARY;
        settings.m_authMech = AUTH_NONE;
        settings.m_serverType = SHARK_SERVER2;
        settings.m_hiveMajorVersion = 1;
        settings.m_hiveMinorVersion = 2;
        settings.m_capabilityLevel = 4;
        settings.m_isHiveVersionKnown = true;
        settings.m_asyncExecPollIntervalMs = 5;
        MakeClient();
    }

    void MakeClient() {
        client.reset();
        sessions.reset();
        pool.reset();
        database = std::make_unique<SOCurrentDatabaseManager>(&log, settings);
        pool = std::make_unique<SOHiveCxnPool>(settings, &log, nullptr, *database);
        sessions = std::make_unique<SOSessionManager>(&log, settings, *pool, *database, nullptr);
        client = std::make_unique<SOTCLIServiceClient>(&log, settings, nullptr, nullptr, pool.get(),
                                                       sessions.get());
        if (server) {
            // As a connection does: its first session opens before the server's version is known, and
            // the next request agrees the version that the Hive version calls for.
            client->TestConnection();
            client->TestConnection();
        }
    }

    Support::AutoPtr<SOHiveQueryContext> Context(const std::string& sql,
                                                 const std::string* untranslated = nullptr,
                                                 const std::atomic<bool>* cancel = nullptr) {
        return client->CreateQueryContext(sql, cancel, false, nullptr, untranslated);
    }

    // Every row of column 0, fetched block by block; throws what a fetch recorded.
    std::vector<std::string> Rows(SOHiveQueryContext& context, bool* columnar = nullptr) {
        std::vector<std::string> all;
        SORowBlock block;
        while (true) {
            client->FetchNext(block, context);
            client->ThrowOnFetchFailure(block);
            if (!block.hasRows) {
                return all;
            }
            if (columnar) {
                *columnar = block.fetchResponse.results.__isset.columns &&
                            !block.fetchResponse.results.columns.empty();
            }
            const auto cells = FirstColumn(block);
            EXPECT_EQ(static_cast<int64_t>(cells.size()), block.rowCount);
            all.insert(all.end(), cells.begin(), cells.end());
        }
    }

    hs2::TSessionHandle Session() {
        auto cxn = pool->GetHS2Cxn();
        return sessions->GetSession(*cxn->GetCxn());
    }

    // A statement without rows.
    void Run(const std::string& sql) {
        auto context = client->CreateQueryContext(sql, nullptr, true, nullptr, nullptr);
        client->Execute(*context);
    }

    // The message key of the error the execution fails with; empty when it succeeds.
    std::string FailureKey(SOHiveQueryContext& context) {
        try {
            client->Execute(context);
        } catch (const Support::ErrorException& e) {
            return SOTCLIServiceClientKey(e);
        }
        return {};
    }

    std::vector<std::string> Query(const std::string& sql) {
        auto context = Context(sql);
        client->Execute(*context);
        return Rows(*context);
    }

    LogLineRecorder log{Support::LOG_OFF};
    SOConnectionSettings settings;
    std::unique_ptr<TestServer::TestServer> server;
    std::unique_ptr<SOCurrentDatabaseManager> database;
    std::unique_ptr<SOHiveCxnPool> pool;
    std::unique_ptr<SOSessionManager> sessions;
    std::unique_ptr<SOTCLIServiceClient> client;
};

TEST(SOTCLIServiceClientVersions, ProtocolFollowsTheHiveVersion) {
    const struct {
        uint16_t major;
        uint16_t minor;
        hs2::TProtocolVersion::type expected;
    } cases[] = {
        {0, 7, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1},
        {0, 11, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1},
        {0, 12, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V3},
        {0, 13, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6},
        {1, 1, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6},
        {1, 2, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8},
        {2, 0, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        EXPECT_EQ(SOTCLIServiceClient::ProtocolVersionForHive(c.major, c.minor), c.expected);
    }
}

hs2::TColumn IntColumn(std::vector<int32_t> values, std::string nulls = "") {
    hs2::TColumn column;
    column.__isset.i32Val = true;
    column.i32Val.values = std::move(values);
    column.i32Val.nulls = std::move(nulls);
    return column;
}

hs2::TRow Row(size_t values, size_t set) {
    hs2::TRow row;
    row.colVals.resize(values);
    for (size_t i = 0; i < set && i < values; ++i) {
        row.colVals[i].__isset.stringVal = true;
    }
    return row;
}

// A block is read only when its shape is sound and the columns read as text (here 1 and 2, where a
// case names them) are text.
TEST(SOTCLIServiceClientShape, MalformedRowSetsAreRecognised) {
    hs2::TColumn text;
    text.__set_stringVal(hs2::TStringColumn());
    text.stringVal.values = {"x"};
    const std::vector<size_t> names{1, 2};
    const struct {
        const char* name;
        bool columnar;
        std::vector<hs2::TColumn> columns;
        std::vector<hs2::TRow> rows;
        std::vector<size_t> textColumns;
        bool sound;
    } cases[] = {
        {"empty", true, {}, {}, names, true},
        {"even columns", true, {IntColumn({1, 2}), IntColumn({3, 4}, std::string(1, '\x01'))}, {}, {}, true},
        {"short second column", true, {IntColumn({1, 2}), IntColumn({3})}, {}, {}, false},
        {"column without values", true, {IntColumn({1}), hs2::TColumn()}, {}, {}, false},
        {"bitmap past the rows", true, {IntColumn({1}, std::string(3, '\0'))}, {}, {}, false},
        {"even rows", false, {}, {Row(2, 2), Row(2, 2)}, {}, true},
        {"short row", false, {}, {Row(2, 2), Row(1, 1)}, {}, false},
        {"row missing a value", false, {}, {Row(2, 2), Row(2, 1)}, {}, false},
        {"text columns", true, {text, text, text}, {}, names, true},
        {"too few columns for the names", true, {text, text}, {}, names, false},
        {"number where a name is read", true, {text, IntColumn({1}), text}, {}, names, false},
        {"text rows", false, {}, {Row(3, 3)}, names, true},
        {"rows too short for the names", false, {}, {Row(2, 2)}, names, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hs2::TRowSet rows;
        rows.columns = c.columns;
        rows.rows = c.rows;
        EXPECT_EQ(SOTCLIServiceClient::CheckRowSetShape(rows, c.columnar).empty() &&
                      SOTCLIServiceClient::CheckStringColumns(rows, c.columnar, c.textColumns).empty(),
                  c.sound);
    }
}

TEST_F(SOTCLIServiceClientTest, ExecutesAndFetchesEveryRowByTheNegotiatedForm) {
    const struct {
        int serverVersion;
        bool async;
        bool columnar;
    } cases[] = {{8, false, true}, {8, true, true}, {5, false, false}, {5, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.serverVersion) + (c.async ? " async" : " sync"));
        ServerOptions options;
        options.protocolVersion = c.serverVersion;
        Start(options);
        settings.m_isAsyncExecEnabled = c.async;
        settings.m_rowsFetchedPerBlock = 2;
        MakeClient();
        auto context = Context("SELECT id FROM small ORDER BY id");
        client->Execute(*context);
        EXPECT_TRUE(context->executed);
        bool columnar = !c.columnar;
        EXPECT_EQ(Rows(*context, &columnar), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(columnar, c.columnar);
        EXPECT_EQ(client->IsNullCellInfosRequired(), c.columnar);
        ASSERT_NE(context->resultBuffer->columnsInUse, nullptr);
        EXPECT_EQ(context->resultBuffer->columnsInUse->GetColumnCount(), 1);
        EXPECT_EQ(context->cursor->columnCount, 1);
        EXPECT_EQ(context->retrievers.size(), 1u);
        // Every server type of the typed table gets its retriever in both forms.
        auto typed = Context("SELECT * FROM all_types");
        client->Execute(*typed);
        EXPECT_GT(typed->cursor->columnCount, 10);
        EXPECT_EQ(typed->retrievers.size(), typed->cursor->columnCount);
    }
}

// Every cell of the result as the application receives it: fetched by the client into one block of
// two rows at a time, read through the retrievers the execution made.
std::vector<std::vector<std::string>> ReadCells(SOTCLIServiceClient& client, SOHiveQueryContext& context) {
    DSI::IColumns* columns = context.resultBuffer->columnsInUse;
    std::vector<Support::AutoPtr<Support::SqlData>> cells;
    for (uint16_t c = 0; c < columns->GetColumnCount(); ++c) {
        cells.push_back(
            Support::SqlDataFactory::GetInstance().CreateNewSqlData(columns->GetColumn(c)->GetMetadata()));
    }
    std::vector<std::vector<std::string>> rows;
    SORowBlock block;
    for (client.FetchNext(block, context); block.hasRows; client.FetchNext(block, context)) {
        context.cursor->currentBlock = &block;
        for (int64_t r = 0; r < block.rowCount; ++r) {
            context.cursor->currentRow = r;
            std::vector<std::string> row;
            for (size_t c = 0; c < cells.size(); ++c) {
                cells[c]->SetNull(false);
                EXPECT_FALSE(context.retrievers[c]->RetrieveData(*cells[c], r + 1, 0, -1));
                row.push_back(RetrievalTesting::Render(*cells[c]));
            }
            rows.push_back(std::move(row));
        }
        context.cursor->currentBlock = nullptr;
    }
    client.ThrowOnFetchFailure(block);
    return rows;
}

TEST_F(SOTCLIServiceClientTest, FetchedBlocksReadIntoCellsAlikeInBothForms) {
    std::vector<std::vector<std::string>> byForm[2];
    for (const int version : {5, 8}) {
        SCOPED_TRACE(version);
        ServerOptions options;
        options.protocolVersion = version;
        Start(options);
        settings.m_rowsFetchedPerBlock = 2;
        MakeClient();
        auto context = Context("SELECT * FROM all_types ORDER BY id");
        client->Execute(*context);
        byForm[version == 8] = ReadCells(*client, *context);
    }
    const auto& rowBased = byForm[0];
    ASSERT_EQ(rowBased.size(), 5u);
    EXPECT_EQ(byForm[1], rowBased);
    EXPECT_EQ(rowBased[0][0], "1");
    EXPECT_EQ(rowBased[0][10], "hello");
    // Row 4 is NULL past its id in every column, whichever form carried the NULLs.
    std::vector<std::string> nulls(rowBased[3].size(), "NULL");
    nulls[0] = "4";
    EXPECT_EQ(rowBased[3], nulls);
}

TEST_F(SOTCLIServiceClientTest, LimitZeroProbeLearnsColumnsWithoutRunningTheStatement) {
    auto context = Context("SELECT id, name FROM small");
    EXPECT_EQ(ColumnNames(client->GetResultSetSchema(*context)), (std::vector<std::string>{"id", "name"}));
    EXPECT_FALSE(context->executed);

    // Where the probe does not serve, FastSQLPrepare answers with no columns rather than running.
    settings.m_fastSQLPrepare = true;
    MakeClient();
    const struct {
        const char* name;
        const char* sql;
        bool parameters;
        bool disabled;
    } cases[] = {
        {"WITH", "WITH x AS (SELECT 1 AS c) SELECT c FROM x", false, false},
        {"parameters", "SELECT id FROM small WHERE id = ?", true, false},
        {"disabled", "SELECT id FROM small", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.m_disableLimitZero = c.disabled;
        auto unprobed = Context(c.sql);
        unprobed->hasParameters = c.parameters;
        EXPECT_EQ(ColumnNames(client->GetResultSetSchema(*unprobed)), std::vector<std::string>{});
        EXPECT_FALSE(unprobed->executed);
    }
}

TEST_F(SOTCLIServiceClientTest, EmptyStatementAndCancelBeforeExecution) {
    auto empty = Context("");
    try {
        client->Execute(*empty);
        ADD_FAILURE();
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnExecuteNullQueryError");
    }
    std::atomic<bool> cancel{true};
    auto cancelled = Context("SELECT 1", nullptr, &cancel);
    EXPECT_THROW(client->Execute(*cancelled), DSI::OperationCanceledException);
    EXPECT_FALSE(cancelled->executed);
    SORowBlock block;
    client->FetchNext(block, *cancelled);
    EXPECT_FALSE(block.hasRows);
}

TEST_F(SOTCLIServiceClientTest, CancelStopsAnAsynchronousStatementWhileItRuns) {
    settings.m_isAsyncExecEnabled = true;
    MakeClient();
    std::atomic<bool> cancel{false};
    auto context = Context("/*+ fault=slow=5000 */ SELECT 1", nullptr, &cancel);
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(client->Execute(*context), DSI::OperationCanceledException);
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST_F(SOTCLIServiceClientTest, AsynchronousStatementPastItsTimeOutIsCancelled) {
    settings.m_isAsyncExecEnabled = true;
    settings.m_connEstablishTimeoutOverride = 1;
    MakeClient();
    auto context = Context("/*+ fault=slow=20000 */ SELECT 1");
    const auto start = std::chrono::steady_clock::now();
    try {
        client->Execute(*context);
        ADD_FAILURE();
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnQueryExecTimeoutError");
    }
    // Whole seconds count: one second is not yet past a time-out of one.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(SOTCLIServiceClientTest, StatementSentBeforeTheConnectionDroppedIsNotSentAgain) {
    Run("CREATE TABLE once (id INT)");
    auto context = client->CreateQueryContext("/*+ fault=drop-before-reply */ INSERT INTO once VALUES (1)",
                                              nullptr, true, nullptr, nullptr);
    EXPECT_EQ(FailureKey(*context), "QuarnStatementMayHaveRun");
    // The same client goes on over a new connection, and the insert ran exactly once.
    EXPECT_EQ(Query("SELECT count(*) FROM once"), std::vector<std::string>{"1"});
}

// The server forgets an asynchronous statement's operation (its session closed) while the statement is
// polled: it may have run, so it is not sent again in a new session.
TEST_F(SOTCLIServiceClientTest, OperationForgottenWhilePolledIsNotRunAgain) {
    settings.m_isAsyncExecEnabled = true;
    MakeClient();
    Run("CREATE TABLE forgotten (id INT)");
    const hs2::TSessionHandle session = Session();
    std::thread closer([&] {
        // Well within the statement's run, which its poll is then waiting for.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        hs2::TCloseSessionReq request;
        request.sessionHandle = session;
        hs2::TCloseSessionResp response;
        pool->GetHS2Cxn()->GetCxn()->CloseSession(response, request);
    });
    auto context = client->CreateQueryContext("/*+ fault=slow=2000 */ INSERT INTO forgotten VALUES (1)",
                                              nullptr, true, nullptr, nullptr);
    EXPECT_EQ(FailureKey(*context), "QuarnStatementMayHaveRun");
    closer.join();
}

// A statement that ran is never reported as if it had not, nor sent again, when what follows its
// execution fails: its description's reply cannot be read, or the server forgets its operation (its
// session closed) before the first fetch.
TEST_F(SOTCLIServiceClientTest, FailuresAfterTheStatementRanSayItMayHaveRun) {
    auto unreadable = Context("/*+ fault=missing-field=GetResultSetMetadata */ SELECT 1");
    EXPECT_EQ(FailureKey(*unreadable), "QuarnStatementMayHaveRun");

    auto forgotten = Context("SELECT 1");
    client->Execute(*forgotten);
    hs2::TCloseSessionReq request;
    request.sessionHandle = Session();
    hs2::TCloseSessionResp response;
    pool->GetHS2Cxn()->GetCxn()->CloseSession(response, request);
    try {
        Rows(*forgotten);
        ADD_FAILURE() << "the statement ran again in a new session";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnStatementMayHaveRun");
    }
}

TEST_F(SOTCLIServiceClientTest, OnlyAnInvalidSessionOpensANewOne) {
    Run("set orvex.marker=kept");
    const hs2::TSessionHandle before = Session();
    // An ordinary error keeps the session and its settings, and keeps the server's code and text.
    auto failing = Context("/*+ fault=error=08S01:50000 */ SELECT 1");
    try {
        client->Execute(*failing);
        ADD_FAILURE();
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnTCLIServiceClientStatusError");
        EXPECT_EQ(FirstParam(e), "50000");
    }
    EXPECT_EQ(Query("set orvex.marker"), std::vector<std::string>{"orvex.marker=kept"});
    EXPECT_EQ(Session(), before);

    // A rejected session is replaced once, and the statement runs there once.
    ServerOptions options;
    options.fault = Fault::Parse("invalid-handle");
    options.faultTimes = 1;
    Start(options);
    const hs2::TSessionHandle rejected = Session();
    EXPECT_EQ(Query("SELECT 7"), std::vector<std::string>{"7"});
    EXPECT_NE(Session(), rejected);
}

TEST_F(SOTCLIServiceClientTest, SemanticErrorFallsBackToTheUntranslatedStatement) {
    const std::string untranslated = "SELECT 2";
    auto context = Context("/*+ fault=error=42000:10001 */ SELECT 1", &untranslated);
    client->Execute(*context);
    EXPECT_EQ(context->GetQuery(), untranslated);
    EXPECT_EQ(Rows(*context), std::vector<std::string>{"2"});
    context.reset();

    settings.m_disableTranslatedToOriginalQueryFallback = true;
    MakeClient();
    auto refused = Context("/*+ fault=error=42000:10001 */ SELECT 1", &untranslated);
    try {
        client->Execute(*refused);
        ADD_FAILURE();
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnHQLSyntaxOrSemanticError");
    }
}

// The application's text runs only to rescue a translation the server refused; when it fails as well, the
// translated statement's reason is the one that explains the failure.
TEST_F(SOTCLIServiceClientTest, FailedFallbackReportsTheTranslatedStatementsError) {
    const std::string untranslated = "SELECT {fn UCASE('a')}";
    auto context = Context("/*+ fault=error=42000:10001 */ SELECT 1", &untranslated);
    try {
        client->Execute(*context);
        ADD_FAILURE();
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnHQLSyntaxOrSemanticError");
        EXPECT_EQ(FirstParam(e), "Injected error");
    }
    // The same client still runs the next statement.
    EXPECT_EQ(Query("SELECT 3"), std::vector<std::string>{"3"});
}

// The application's literals reach the debug log masked; only the trace log shows them.
TEST_F(SOTCLIServiceClientTest, FallbackIsLoggedWithLiteralsOnlyAtTrace) {
    const std::string untranslated = "SELECT {fn UCASE('hunter2')}, 4711";
    const struct {
        Support::LogLevel level;
        std::string logged;
    } cases[] = {
        {Support::LOG_DEBUG, "SELECT ?, ?---. Now execute the fall back query: SELECT {fn UCASE(?)}, ?"},
        {Support::LOG_TRACE, "SELECT 'hunter2', 4711---. Now execute the fall back query: " + untranslated}};
    for (const auto& c : cases) {
        log.SetLogLevel(c.level);
        log.Clear();
        auto context = Context("/*+ fault=error=42000:10001 */ SELECT 'hunter2', 4711", &untranslated);
        EXPECT_ANY_THROW(client->Execute(*context));
        std::string logged;
        for (const std::string& text : log.Texts(c.level, "ExecuteWithFallback")) {
            if (text.find("Now execute") != std::string::npos) {
                logged += text;
            }
        }
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        if (c.level == Support::LOG_DEBUG) {
            EXPECT_EQ(logged.find("hunter2"), std::string::npos) << logged;
        }
    }
}

TEST_F(SOTCLIServiceClientTest, AsynchronousErrorKeepsTheServersReason) {
    settings.m_isAsyncExecEnabled = true;
    MakeClient();
    auto context = Context("/*+ fault=error=08S01:2 */ SELECT 1");
    try {
        client->Execute(*context);
        ADD_FAILURE();
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnTCLIServiceClientStatusError");
        ASSERT_EQ(e.GetMessageParams().size(), 2u);
        EXPECT_EQ(FirstParam(e), "2");
        EXPECT_EQ(e.GetMessageParams()[1].GetAsEncodedString(Support::ENC_UTF8), "Injected error");
    }
}

// An operation the server started is closed however its statement ends: cancelled while polled,
// past its time-out, or finished in the error state.
TEST_F(SOTCLIServiceClientTest, AsynchronousStatementThatFailsLeavesNoOperationOpen) {
    const struct {
        const char* sql;
        bool cancel;
        int64_t timeout;
    } cases[] = {
        {"SELECT * FROM no_such_table", false, 0},
        {"/*+ fault=slow=5000 */ SELECT 1", true, 0},
        {"/*+ fault=slow=20000 */ SELECT 1", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        settings.m_isAsyncExecEnabled = true;
        settings.m_connEstablishTimeoutOverride = c.timeout;
        MakeClient();
        std::atomic<bool> cancel{false};
        auto context = Context(c.sql, nullptr, &cancel);
        std::thread canceller([&cancel, &c] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            cancel = c.cancel;
        });
        EXPECT_ANY_THROW(client->Execute(*context));
        canceller.join();
        const hs2::TExecuteStatementResp& started =
            static_cast<SOTCLIQueryContext&>(*context).executeResponse;
        ASSERT_TRUE(started.__isset.operationHandle);
        hs2::TGetOperationStatusReq request;
        request.operationHandle = started.operationHandle;
        hs2::TGetOperationStatusResp response;
        pool->GetHS2Cxn()->GetCxn()->GetOperationStatus(response, request);
        EXPECT_EQ(response.status.statusCode, hs2::TStatusCode::INVALID_HANDLE_STATUS);
        EXPECT_FALSE(response.__isset.operationState);
    }
}

TEST_F(SOTCLIServiceClientTest, ConnectionLostAfterTheFirstBlockIsReportedNotSkipped) {
    settings.m_rowsFetchedPerBlock = 2;
    MakeClient();
    auto context = Context("/*+ fault=drop-mid-fetch=2 */ SELECT id FROM small ORDER BY id");
    client->Execute(*context);
    SORowBlock block;
    client->FetchNext(block, *context);
    client->ThrowOnFetchFailure(block);
    EXPECT_EQ(FirstColumn(block), (std::vector<std::string>{"1", "2"}));
    client->FetchNext(block, *context);
    // The block of the failed fetch holds nothing of the block before.
    EXPECT_FALSE(block.hasRows);
    EXPECT_EQ(block.rowCount, 0);
    EXPECT_TRUE(block.fetchResponse.results.columns.empty());
    try {
        client->ThrowOnFetchFailure(block);
        ADD_FAILURE();
    } catch (const Support::ErrorException& e) {
        // A failed call, not an error the server reported.
        EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnHiveError");
    }
}

// A statement whose operation the server no longer knows ran: its fetch fails, at the first block as
// at a later one, and it is never sent again.
TEST_F(SOTCLIServiceClientTest, OperationLostAtAnyFetchIsNotRunAgain) {
    settings.m_rowsFetchedPerBlock = 2;
    MakeClient();
    for (const bool afterFirstBlock : {false, true}) {
        SCOPED_TRACE(afterFirstBlock ? "after the first block" : "before the first block");
        auto context = Context("SELECT id FROM small ORDER BY id");
        client->Execute(*context);
        SORowBlock block;
        if (afterFirstBlock) {
            client->FetchNext(block, *context);
            client->ThrowOnFetchFailure(block);
            EXPECT_EQ(FirstColumn(block), (std::vector<std::string>{"1", "2"}));
        }
        auto cxn = pool->GetHS2Cxn();
        SOTCLIServiceUtils::CloseOperation(
            static_cast<SOTCLIQueryContext&>(*context).executeResponse.operationHandle, *cxn->GetCxn());
        client->FetchNext(block, *context);
        EXPECT_FALSE(block.hasRows);
        EXPECT_THROW(client->ThrowOnFetchFailure(block), Support::ErrorException);
    }
}

TEST_F(SOTCLIServiceClientTest, CatalogNamesAreMatchedExactly) {
    Run("CREATE TABLE t_1 (a INT)");
    Run("CREATE TABLE tx1 (b INT, c STRING)");
    std::vector<std::string> schemas;
    client->GetSchemaNames(schemas);
    EXPECT_NE(std::find(schemas.begin(), schemas.end(), "default"), schemas.end());

    // Servers before 0.13 describe tables through GetColumns, whose names are patterns.
    settings.m_hiveMajorVersion = 0;
    settings.m_hiveMinorVersion = 12;
    MakeClient();
    DSI::DSIResultSetColumns columns;
    client->GetTableSchema(columns, "SPARK", "default", "t_1");
    ASSERT_EQ(columns.GetColumnCount(), 1);
    Support::orvex_wstring name;
    columns.GetColumn(0)->GetName(name);
    EXPECT_EQ(name.GetAsEncodedString(Support::ENC_UTF8), "a");
}

// Table lists come in the five columns of early servers or the ten of later ones; a column list too
// narrow for the names it must hold is refused as malformed rather than read past its end.
TEST_F(SOTCLIServiceClientTest, CatalogRepliesAreReadInEitherShapeAndRefusedWhenMalformed) {
    for (const int columns : {10, 5}) {
        SCOPED_TRACE(columns);
        ServerOptions options;
        options.fault = Fault::Parse("catalog-columns=" + std::to_string(columns));
        Start(options);
        client->PrefetchTablesMetadata();
        std::vector<std::string> tables;
        client->GetTableNames(tables, "default");
        EXPECT_NE(std::find(tables.begin(), tables.end(), "small"), tables.end());
    }
    for (const int columns : {4, 2}) {
        SCOPED_TRACE(columns);
        ServerOptions options;
        options.fault = Fault::Parse("catalog-columns=" + std::to_string(columns));
        Start(options);
        settings.m_hiveMajorVersion = 0;
        settings.m_hiveMinorVersion = 12;
        MakeClient();
        DSI::DSIResultSetColumns described;
        try {
            client->GetTableSchema(described, "SPARK", "default", "small");
            ADD_FAILURE() << "a malformed column list was read";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(SOTCLIServiceClientKey(e), "QuarnMalformedRowSetError");
        }
        if (columns <= 2) {  // no table names either
            std::vector<std::string> tables;
            EXPECT_THROW(client->GetTableNames(tables, "default"), Support::ErrorException);
        }
    }
}

TEST_F(SOTCLIServiceClientTest, TableSchemaByDescStopsAtThePartitionSection) {
    DSI::DSIResultSetColumns columns;
    client->GetTableSchema(columns, "SPARK", "default", "small");
    const std::vector<std::string> names = ColumnNames(&columns);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "name"}));

    DSI::DSIResultSetColumns environment;
    client->GetTableSchema(environment, "SPARK", "SPARK_SYSTEM", "Spark_System");
    EXPECT_EQ(environment.GetColumnCount(), 2);
}

TEST_F(SOTCLIServiceClientTest, PrefetchedTableNamesAnswerOnceEach) {
    client->PrefetchTablesMetadata();
    std::vector<std::string> cached;
    client->GetTableNames(cached, "default");
    EXPECT_NE(std::find(cached.begin(), cached.end(), "small"), cached.end());
    std::vector<std::string> asked;
    client->GetTableNames(asked, "default");
    std::sort(cached.begin(), cached.end());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, cached);

    settings.m_getTablesWithQuery = true;
    MakeClient();
    std::vector<std::string> shown;
    client->GetTableNames(shown, "default");
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, cached);
}

// The client's own catalog calls close their server operations once their rows are read: a server
// keeps each one, and what it holds, until it is closed.
TEST_F(SOTCLIServiceClientTest, CatalogCallsLeaveNoOperationOpen) {
    const struct {
        const char* name;
        bool hiveBefore013;
        std::function<void(SOTCLIServiceClient&)> call;
    } cases[] = {
        {"schemas", false,
         [](SOTCLIServiceClient& c) {
             std::vector<std::string> n;
             c.GetSchemaNames(n);
         }},
        {"tables", false,
         [](SOTCLIServiceClient& c) {
             std::vector<std::string> n;
             c.GetTableNames(n, "default");
         }},
        {"prefetch", false, [](SOTCLIServiceClient& c) { c.PrefetchTablesMetadata(); }},
        {"functions", false, [](SOTCLIServiceClient& c) { c.GetFunctions(); }},
        {"desc", false,
         [](SOTCLIServiceClient& c) {
             DSI::DSIResultSetColumns columns;
             c.GetTableSchema(columns, "SPARK", "default", "small");
         }},
        {"columns", true,
         [](SOTCLIServiceClient& c) {
             DSI::DSIResultSetColumns columns;
             c.GetTableSchema(columns, "SPARK", "default", "small");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.m_hiveMajorVersion = c.hiveBefore013 ? 0 : 1;
        settings.m_hiveMinorVersion = c.hiveBefore013 ? 12 : 2;
        MakeClient();
        const size_t before = server->OpenOperationCount();
        c.call(*client);
        EXPECT_EQ(server->OpenOperationCount(), before);
    }
}

TEST_F(SOTCLIServiceClientTest, FunctionsAreLoadedOnceAndSorted) {
    const std::vector<std::string>& functions = client->GetFunctions();
    ASSERT_FALSE(functions.empty());
    EXPECT_TRUE(std::is_sorted(functions.begin(), functions.end()));
    EXPECT_EQ(&client->GetFunctions(), &functions);
}

TEST_F(SOTCLIServiceClientTest, ServerInformationAndConnectionTest) {
    client->TestConnection();
    EXPECT_EQ(client->GetServerName(), "Spark SQL");
    EXPECT_EQ(client->GetServerVersion(), ServerOptions().dbmsVersion);

    server.reset();
    MakeClient();
    EXPECT_THROW(client->TestConnection(), Support::ErrorException);
}

TEST_F(SOTCLIServiceClientTest, EnvironmentRowsSplitIntoKeyAndValue) {
    const struct {
        const char* text;
        const char* key;
        const char* columnarValue;
        bool rowValueSet;
        const char* rowValue;
    } cases[] = {
        {"hive.exec.parallel=true", "hive.exec.parallel", "true", true, "true"},
        {"x", "x", "", false, ""},
        {"a=b=c", "a", "b=c", true, "b=c"},
    };
    for (bool columnar : {true, false}) {
        settings.m_hiveMinorVersion = columnar ? 2 : 0;
        settings.m_hiveMajorVersion = columnar ? 1 : 0;
        MakeClient();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (columnar ? " columnar" : " row-based"));
            SORowBlock block;
            const std::string text = c.text;
            const size_t equals = text.find('=');
            // The split form of a row is the text itself, as the server sends it.
            settings.m_splitEnvRows = true;
            client->AddSysEnvTableRowTorBuffer(
                text.substr(0, equals), equals == std::string::npos ? "" : text.substr(equals + 1), block);
            if (equals == std::string::npos) {
                (columnar ? block.fetchResponse.results.columns[0].stringVal.values[0]
                          : block.fetchResponse.results.rows[0].colVals[0].stringVal.value) = text;
            }
            auto context = Context("set -v");
            context->internal = true;
            client->PrepareSysEnvResultBufferForDataRetrieval(block, *context);
            context->cursor.reset(new SOResultCursor());
            context->cursor->currentBlock = &block;
            client->ParseCurrentRow(*context);
            const hs2::TRowSet& rows = block.fetchResponse.results;
            if (columnar) {
                ASSERT_EQ(rows.columns.size(), 2u);
                EXPECT_EQ(rows.columns[0].stringVal.values[0], c.key);
                EXPECT_EQ(rows.columns[1].stringVal.values[0], c.columnarValue);
            } else {
                ASSERT_EQ(rows.rows[0].colVals.size(), 2u);
                EXPECT_EQ(rows.rows[0].colVals[0].stringVal.value, c.key);
                EXPECT_EQ(rows.rows[0].colVals[1].stringVal.__isset.value, c.rowValueSet);
                EXPECT_EQ(rows.rows[0].colVals[1].stringVal.value, c.rowValue);
            }
        }
        // Without the split flag each row comes as two texts.
        settings.m_splitEnvRows = false;
        SORowBlock pair;
        client->AddSysEnvTableRowTorBuffer("a", "1", pair);
        const hs2::TRowSet& rows = pair.fetchResponse.results;
        if (columnar) {
            ASSERT_EQ(rows.columns.size(), 2u);
            EXPECT_EQ(rows.columns[1].stringVal.values, std::vector<std::string>{"1"});
        } else {
            ASSERT_EQ(rows.rows[0].colVals.size(), 2u);
        }
        settings.m_splitEnvRows = true;
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
