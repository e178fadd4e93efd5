#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

using V = hs2::TProtocolVersion;
using Rows = std::vector<std::vector<std::string>>;

class Hs2ConnectionTest : public TestServerTest {};

TEST_F(Hs2ConnectionTest, AgreesOnTheLowerVersionAndSendsRowsBelowV6AndColumnsFromV6) {
    for (int v = V::HIVE_CLI_SERVICE_PROTOCOL_V1; v <= V::HIVE_CLI_SERVICE_PROTOCOL_V8; ++v) {
        SCOPED_TRACE(v);
        Hs2Session session(server->Hs2Port(), static_cast<V::type>(v));
        EXPECT_EQ(session.opened.serverProtocolVersion, v);
        hs2::TFetchResultsResp resp =
            session.Fetch(session.Run("SELECT id, name FROM small ORDER BY id"), 10);
        ASSERT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
        EXPECT_EQ(resp.results.__isset.columns, v >= V::HIVE_CLI_SERVICE_PROTOCOL_V6);
        EXPECT_EQ(resp.results.rows.size(), v >= V::HIVE_CLI_SERVICE_PROTOCOL_V6 ? 0u : 3u);
    }
    ServerOptions capped;
    capped.protocolVersion = 5;
    server.reset();
    StartServer(capped);
    Hs2Session session(server->Hs2Port(), V::HIVE_CLI_SERVICE_PROTOCOL_V8);
    EXPECT_EQ(session.opened.serverProtocolVersion, V::HIVE_CLI_SERVICE_PROTOCOL_V5);
}

TEST_F(Hs2ConnectionTest, TypedTableReadsTheSameInRowAndColumnForm) {
    const Rows expected = {
        {"1", "true", "1", "2", "3", "4", "1.5", "2.25", "1234.5678", "12345678901234567890.0123456789",
         "hello", "varchar", "char      ", "2024-02-29", "2024-02-29 12:34:56.123456", "\xDE\xAD\xBE\xEF"},
        {"2", "false", "-128", "-32768", "-2147483648", "-9223372036854775808", "-3.4028234663852886e+38",
         "-1.7976931348623157e+308", "-99999999999999.9999", "-9999999999999999999999999999.9999999999", "",
         "", "          ", "0001-01-01", "0001-01-01 00:00:00.0", ""},
        {"3", "true", "127", "32767", "2147483647", "9223372036854775807", "3.4028234663852886e+38",
         "1.7976931348623157e+308", "99999999999999.9999", "9999999999999999999999999999.9999999999",
         "Grüße, 世界 🎉", "ñandú Ω", "é         ", "9999-12-31", "9999-12-31 23:59:59.999999",
         std::string("\x00\xFF", 2)},
        {"4", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
         "NULL", "NULL", "NULL"},
        {"5", "false", "0", "0", "0", "0", "1.1754943508222875e-38", "5e-324", "0.0001", "-0.0000000001",
         "tab\tand\nnewline", "a'quote", "x         ", "1970-01-01", "1969-12-31 23:59:59.999999",
         std::string("\x00", 1)},
    };
    for (V::type version : {V::HIVE_CLI_SERVICE_PROTOCOL_V5, V::HIVE_CLI_SERVICE_PROTOCOL_V8}) {
        SCOPED_TRACE(version);
        Hs2Session session(server->Hs2Port(), version);
        EXPECT_EQ(session.Rows(session.Run("SELECT * FROM all_types ORDER BY id"), 2), expected);
    }
}

TEST_F(Hs2ConnectionTest, ColumnsTravelInTheirTypesMembers) {
    Hs2Session session(server->Hs2Port());
    hs2::TFetchResultsResp resp = session.Fetch(session.Run("SELECT * FROM all_types ORDER BY id"), 10);
    const auto& c = resp.results.columns;
    ASSERT_EQ(c.size(), 16u);
    EXPECT_TRUE(c[1].__isset.boolVal);
    EXPECT_TRUE(c[2].__isset.byteVal);
    EXPECT_TRUE(c[3].__isset.i16Val);
    EXPECT_TRUE(c[4].__isset.i32Val);
    EXPECT_TRUE(c[5].__isset.i64Val);
    EXPECT_TRUE(c[6].__isset.doubleVal);
    EXPECT_TRUE(c[7].__isset.doubleVal);
    for (int text = 8; text <= 14; ++text) {
        EXPECT_TRUE(c[text].__isset.stringVal) << text;
    }
    EXPECT_TRUE(c[15].__isset.binaryVal);
    // Row 4 (index 3) is the NULL row: bit 3 of the first byte.
    EXPECT_EQ(c[4].i32Val.nulls, std::string(1, '\x08'));
}

TEST_F(Hs2ConnectionTest, MetadataGivesQualifiersFromTheVersionThatHasThem) {
    struct Case {
        V::type version;
        hs2::TTypeId::type varchar;
        hs2::TTypeId::type chr;
        bool decimalQualified;
    };
    const Case cases[] = {
        {V::HIVE_CLI_SERVICE_PROTOCOL_V2, hs2::TTypeId::STRING_TYPE, hs2::TTypeId::STRING_TYPE, false},
        {V::HIVE_CLI_SERVICE_PROTOCOL_V3, hs2::TTypeId::VARCHAR_TYPE, hs2::TTypeId::STRING_TYPE, false},
        {V::HIVE_CLI_SERVICE_PROTOCOL_V4, hs2::TTypeId::VARCHAR_TYPE, hs2::TTypeId::CHAR_TYPE, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.version);
        Hs2Session session(server->Hs2Port(), test.version);
        hs2::TTableSchema schema =
            session.Schema(session.Run("SELECT c_varchar, c_char, c_decimal FROM all_types"));
        ASSERT_EQ(schema.columns.size(), 3u);
        const auto& varchar = schema.columns[0].typeDesc.types[0].primitiveEntry;
        EXPECT_EQ(varchar.type, test.varchar);
        if (test.varchar == hs2::TTypeId::VARCHAR_TYPE) {
            EXPECT_EQ(varchar.typeQualifiers.qualifiers.at("characterMaximumLength").i32Value, 20);
        }
        EXPECT_EQ(schema.columns[1].typeDesc.types[0].primitiveEntry.type, test.chr);
        const auto& decimal = schema.columns[2].typeDesc.types[0].primitiveEntry;
        EXPECT_EQ(decimal.type, hs2::TTypeId::DECIMAL_TYPE);
        EXPECT_EQ(decimal.__isset.typeQualifiers, test.decimalQualified);
        if (test.decimalQualified) {
            EXPECT_EQ(decimal.typeQualifiers.qualifiers.at("precision").i32Value, 18);
            EXPECT_EQ(decimal.typeQualifiers.qualifiers.at("scale").i32Value, 4);
        }
        EXPECT_EQ(schema.columns[2].position, 3);
    }
    Hs2Session v8(server->Hs2Port());
    hs2::TTableSchema intervals = v8.Schema(v8.Run("SELECT c_year_month, c_day_time FROM interval_types"));
    EXPECT_EQ(intervals.columns[0].typeDesc.types[0].primitiveEntry.type,
              hs2::TTypeId::INTERVAL_YEAR_MONTH_TYPE);
    EXPECT_EQ(intervals.columns[1].typeDesc.types[0].primitiveEntry.type,
              hs2::TTypeId::INTERVAL_DAY_TIME_TYPE);
    hs2::TTableSchema expression = v8.Schema(v8.Run("SELECT count(*), 1.5, 'x'"));
    EXPECT_EQ(expression.columns[0].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::BIGINT_TYPE);
    EXPECT_EQ(expression.columns[1].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::DOUBLE_TYPE);
    EXPECT_EQ(expression.columns[2].typeDesc.types[0].primitiveEntry.type, hs2::TTypeId::STRING_TYPE);
}

TEST_F(Hs2ConnectionTest, FetchesInBlocksOfMaxRowsAndRestartsAtFetchFirst) {
    Hs2Session session(server->Hs2Port());
    hs2::TOperationHandle operation = session.Run("SELECT id FROM small ORDER BY id");
    hs2::TFetchResultsResp first = session.Fetch(operation, 2);
    EXPECT_EQ(first.results.columns[0].i32Val.values, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(first.hasMoreRows);
    hs2::TFetchResultsResp second = session.Fetch(operation, 2);
    EXPECT_EQ(second.results.startRowOffset, 2);
    EXPECT_EQ(second.results.columns[0].i32Val.values, (std::vector<int32_t>{3}));
    EXPECT_FALSE(second.hasMoreRows);
    EXPECT_TRUE(session.Fetch(operation, 2).results.columns[0].i32Val.values.empty());
    hs2::TFetchResultsResp again = session.Fetch(operation, 5, hs2::TFetchOrientation::FETCH_FIRST);
    EXPECT_EQ(again.results.startRowOffset, 0);
    EXPECT_EQ(again.results.columns[0].i32Val.values, (std::vector<int32_t>{1, 2, 3}));
    for (auto orientation : {hs2::TFetchOrientation::FETCH_PRIOR, hs2::TFetchOrientation::FETCH_RELATIVE,
                             hs2::TFetchOrientation::FETCH_ABSOLUTE, hs2::TFetchOrientation::FETCH_LAST}) {
        EXPECT_EQ(session.Fetch(operation, 1, orientation).status.statusCode, hs2::TStatusCode::ERROR_STATUS);
    }
    // A huge maxRows is served from the rows there are, not allocated up front.
    EXPECT_EQ(session.Fetch(operation, INT64_MAX, hs2::TFetchOrientation::FETCH_FIRST)
                  .results.columns[0]
                  .i32Val.values.size(),
              3u);
}

// After each block the server reads the next one ahead: blocks of changing sizes and a restart must
// still see every row once, in order.
TEST_F(Hs2ConnectionTest, BlocksOfChangingSizeSeeEveryRowOnce) {
    Hs2Session session(server->Hs2Port());
    hs2::TOperationHandle operation = session.Run("SELECT id FROM bench WHERE id <= 1000");
    int32_t expected = 1;
    for (int64_t size : {10, 3, 500, 1, 1000, 1000}) {
        hs2::TFetchResultsResp block = session.Fetch(operation, size);
        EXPECT_EQ(block.results.startRowOffset, expected - 1);
        for (int32_t id : block.results.columns[0].i32Val.values) {
            ASSERT_EQ(id, expected++);
        }
    }
    EXPECT_EQ(expected, 1001);
    hs2::TFetchResultsResp first = session.Fetch(operation, 4, hs2::TFetchOrientation::FETCH_FIRST);
    EXPECT_EQ(first.results.columns[0].i32Val.values, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(session.Fetch(operation, 2).results.columns[0].i32Val.values, (std::vector<int32_t>{5, 6}));
}

TEST_F(Hs2ConnectionTest, AsyncStatementRunsThenFinishesAndCanBeCancelled) {
    Hs2Session session(server->Hs2Port());
    hs2::TExecuteStatementResp resp = session.Execute("/*+ fault=slow=300 */ SELECT id FROM small", true);
    ASSERT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    auto status = [&](const hs2::TOperationHandle& operation) {
        hs2::TGetOperationStatusReq req;
        req.operationHandle = operation;
        hs2::TGetOperationStatusResp out;
        session.connection->GetOperationStatus(out, req);
        return out;
    };
    EXPECT_EQ(status(resp.operationHandle).operationState, hs2::TOperationState::RUNNING_STATE);
    EXPECT_EQ(session.Fetch(resp.operationHandle, 10).status.statusCode, hs2::TStatusCode::ERROR_STATUS);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (status(resp.operationHandle).operationState == hs2::TOperationState::RUNNING_STATE &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(status(resp.operationHandle).operationState, hs2::TOperationState::FINISHED_STATE);
    EXPECT_EQ(session.Rows(resp.operationHandle).size(), 3u);

    hs2::TExecuteStatementResp slow = session.Execute("/*+ fault=slow=10000 */ SELECT id FROM small", true);
    hs2::TCancelOperationReq cancel;
    cancel.operationHandle = slow.operationHandle;
    hs2::TCancelOperationResp cancelled;
    session.connection->CancelOperation(cancelled, cancel);
    EXPECT_EQ(cancelled.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(status(slow.operationHandle).operationState, hs2::TOperationState::CANCELED_STATE);
    EXPECT_EQ(session.Fetch(slow.operationHandle, 10).status.statusCode, hs2::TStatusCode::ERROR_STATUS);

    hs2::TExecuteStatementResp failing = session.Execute("SELECT nope FROM small", true);
    while (status(failing.operationHandle).operationState == hs2::TOperationState::RUNNING_STATE) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    hs2::TGetOperationStatusResp failed = status(failing.operationHandle);
    EXPECT_EQ(failed.operationState, hs2::TOperationState::ERROR_STATE);
    EXPECT_EQ(failed.sqlState, "42000");
    EXPECT_NE(failed.errorMessage.find("nope"), std::string::npos);
}

TEST_F(Hs2ConnectionTest, ClosedOperationsAndSessionsAreInvalidHandles) {
    Hs2Session session(server->Hs2Port());
    hs2::TOperationHandle operation = session.Run("SELECT id FROM small");
    hs2::TCloseOperationReq close;
    close.operationHandle = operation;
    hs2::TCloseOperationResp closed;
    session.connection->CloseOperation(closed, close);
    EXPECT_EQ(closed.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(session.Fetch(operation, 1).status.statusCode, hs2::TStatusCode::INVALID_HANDLE_STATUS);
    session.connection->CloseOperation(closed, close);
    EXPECT_EQ(closed.status.statusCode, hs2::TStatusCode::INVALID_HANDLE_STATUS);

    hs2::TOperationHandle forged = session.Run("SELECT 1");
    forged.operationId.secret = std::string(16, 'x');
    EXPECT_EQ(session.Fetch(forged, 1).status.statusCode, hs2::TStatusCode::INVALID_HANDLE_STATUS);

    hs2::TOperationHandle open = session.Run("SELECT id FROM small");
    hs2::TCloseSessionReq end;
    end.sessionHandle = session.handle;
    hs2::TCloseSessionResp ended;
    session.connection->CloseSession(ended, end);
    EXPECT_EQ(ended.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(session.Execute("SELECT 1").status.statusCode, hs2::TStatusCode::INVALID_HANDLE_STATUS);
    EXPECT_EQ(session.Fetch(open, 1).status.statusCode, hs2::TStatusCode::INVALID_HANDLE_STATUS);
}

TEST_F(Hs2ConnectionTest, StatementErrorsCarryAQuerySqlState) {
    Hs2Session session(server->Hs2Port());
    // Statements must not reach files through SQLite.
    for (const char* sql : {"SELECT * FROM missing_table", "SELEC 1", "SELECT 1; SELECT 2", "",
                            "ATTACH '/tmp/orvex-attached.db' AS other", "VACUUM INTO '/tmp/orvex-vacuum.db'",
                            "SELECT load_extension('/tmp/nothing')"}) {
        SCOPED_TRACE(sql);
        hs2::TExecuteStatementResp resp = session.Execute(sql);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::ERROR_STATUS);
        EXPECT_EQ(resp.status.sqlState, "42000");
        EXPECT_GE(resp.status.errorCode, 10000);
        EXPECT_LE(resp.status.errorCode, 49999);
        EXPECT_FALSE(resp.__isset.operationHandle);
    }
}

TEST_F(Hs2ConnectionTest, StatementsWithoutResultsReportNoResultSet) {
    Hs2Session session(server->Hs2Port());
    EXPECT_FALSE(session.Run("CREATE TABLE made (a INT, b VARCHAR(5))").hasResultSet);
    EXPECT_FALSE(session.Run("INSERT INTO `default`.made VALUES (1, 'x')").hasResultSet);
    EXPECT_TRUE(session.Run("SELECT * FROM default.made").hasResultSet);
    EXPECT_EQ(session.Rows(session.Run("SELECT * FROM made")), (Rows{{"1", "x"}}));
}

TEST_F(Hs2ConnectionTest, AnswersTheHiveQlADriverSendsItself) {
    Hs2Session session(server->Hs2Port());
    EXPECT_FALSE(session.Run("set orvex.answer=42").hasResultSet);
    Rows settings = session.Rows(session.Run("set -v"));
    EXPECT_NE(std::find(settings.begin(), settings.end(), std::vector<std::string>{"orvex.answer=42"}),
              settings.end());
    EXPECT_EQ(session.Rows(session.Run("set orvex.answer")), (Rows{{"orvex.answer=42"}}));
    EXPECT_FALSE(session.Run("use `default`").hasResultSet);
    hs2::TExecuteStatementResp missing = session.Execute("use nowhere");
    EXPECT_EQ(missing.status.sqlState, "42000");
    EXPECT_EQ(missing.status.errorCode, 10072);
    EXPECT_EQ(session.Rows(session.Run("SHOW DATABASES")), (Rows{{"default"}}));
    EXPECT_EQ(session.Rows(session.Run("show tables in `default` like 'small*'")),
              (Rows{{"small"}, {"small_view"}}));
    EXPECT_EQ(session.Rows(session.Run("SHOW TABLES FROM `default`")).size(), 5u);
    EXPECT_EQ(session.Rows(session.Run("DESC `default`.`bench`")), (Rows{{"id", "int", ""},
                                                                         {"big", "bigint", ""},
                                                                         {"d", "double", ""},
                                                                         {"s", "varchar(32)", ""},
                                                                         {"ts", "timestamp", ""},
                                                                         {"dec", "decimal(18,4)", ""}}));
    EXPECT_EQ(session.Execute("describe nothing_here").status.sqlState, "42S02");
    EXPECT_EQ(session.Rows(session.Run("SHOW FUNCTIONS")).size(), 12u);
}

TEST_F(Hs2ConnectionTest, OpenSessionTakesTheDatabaseAndSettings) {
    Connection<hs2::TCLIServiceClient> connection(server->Hs2Port());
    hs2::TOpenSessionReq req;
    req.__set_configuration({{"use:database", "nowhere"}});
    hs2::TOpenSessionResp resp;
    connection->OpenSession(resp, req);
    EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::ERROR_STATUS);
    EXPECT_FALSE(resp.__isset.sessionHandle);
    req.__set_configuration({{"use:database", "default"}, {"set:hiveconf:orvex.x", "1"}});
    connection->OpenSession(resp, req);
    ASSERT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    hs2::TExecuteStatementReq execute;
    execute.sessionHandle = resp.sessionHandle;
    execute.statement = "set orvex.x";
    hs2::TExecuteStatementResp executed;
    connection->ExecuteStatement(executed, execute);
    hs2::TFetchResultsReq fetch;
    fetch.operationHandle = executed.operationHandle;
    fetch.maxRows = 10;
    hs2::TFetchResultsResp rows;
    connection->FetchResults(rows, fetch);
    EXPECT_EQ(rows.results.columns[0].stringVal.values, std::vector<std::string>{"orvex.x=1"});
}

TEST_F(Hs2ConnectionTest, ConfOverlayHoldsForOneStatement) {
    Hs2Session session(server->Hs2Port());
    hs2::TExecuteStatementReq req;
    req.sessionHandle = session.handle;
    req.statement = "set orvex.k";
    req.__set_confOverlay({{"orvex.k", "v"}});
    hs2::TExecuteStatementResp resp;
    session.connection->ExecuteStatement(resp, req);
    EXPECT_EQ(session.Rows(resp.operationHandle), (Rows{{"orvex.k=v"}}));
    EXPECT_EQ(session.Rows(session.Run("set orvex.k")), (Rows{{"orvex.k is undefined"}}));
}

TEST_F(Hs2ConnectionTest, GetInfoAndCompile) {
    ServerOptions options;
    options.dbmsVersion = "3.1.4";
    server.reset();
    StartServer(options);
    Hs2Session session(server->Hs2Port());
    hs2::TGetInfoReq info;
    info.sessionHandle = session.handle;
    info.infoType = hs2::TGetInfoType::CLI_DBMS_VER;
    hs2::TGetInfoResp answer;
    session.connection->GetInfo(answer, info);
    EXPECT_EQ(answer.infoValue.stringValue, "3.1.4");
    info.infoType = hs2::TGetInfoType::CLI_SERVER_NAME;
    session.connection->GetInfo(answer, info);
    EXPECT_FALSE(answer.infoValue.stringValue.empty());
    info.infoType = hs2::TGetInfoType::CLI_ALTER_TABLE;
    session.connection->GetInfo(answer, info);
    EXPECT_EQ(answer.status.statusCode, hs2::TStatusCode::ERROR_STATUS);

    hs2::TCompileReq compile;
    compile.sessionHandle = session.handle;
    compile.statement = "SELECT name FROM small WHERE id = 2";
    hs2::TCompileResp compiled;
    session.connection->Compile(compiled, compile);
    ASSERT_EQ(compiled.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(session.Rows(compiled.operationHandle), (Rows{{"two"}}));
}

TEST_F(Hs2ConnectionTest, CatalogCallsFollowTheirPatterns) {
    Hs2Session session(server->Hs2Port());
    auto rows = [&](auto call, auto req) {
        req.sessionHandle = session.handle;
        decltype(call(req)) resp = call(req);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << resp.status.errorMessage;
        return session.Rows(resp.operationHandle);
    };
    auto& client = *session.connection.client;
    auto schemas = [&](hs2::TGetSchemasReq r) {
        hs2::TGetSchemasResp o;
        client.GetSchemas(o, r);
        return o;
    };
    auto tables = [&](hs2::TGetTablesReq r) {
        hs2::TGetTablesResp o;
        client.GetTables(o, r);
        return o;
    };
    auto columns = [&](hs2::TGetColumnsReq r) {
        hs2::TGetColumnsResp o;
        client.GetColumns(o, r);
        return o;
    };
    auto functions = [&](hs2::TGetFunctionsReq r) {
        hs2::TGetFunctionsResp o;
        client.GetFunctions(o, r);
        return o;
    };
    auto catalogs = [&](hs2::TGetCatalogsReq r) {
        hs2::TGetCatalogsResp o;
        client.GetCatalogs(o, r);
        return o;
    };
    auto types = [&](hs2::TGetTypeInfoReq r) {
        hs2::TGetTypeInfoResp o;
        client.GetTypeInfo(o, r);
        return o;
    };
    auto tableTypes = [&](hs2::TGetTableTypesReq r) {
        hs2::TGetTableTypesResp o;
        client.GetTableTypes(o, r);
        return o;
    };

    EXPECT_EQ(rows(schemas, hs2::TGetSchemasReq()), (Rows{{"default", ""}}));
    hs2::TGetSchemasReq noSchema;
    noSchema.__set_schemaName("x%");
    EXPECT_TRUE(rows(schemas, noSchema).empty());

    hs2::TGetTablesReq allTables;
    allTables.__set_schemaName("DEFAULT");
    allTables.__set_tableName("%\\_types");
    // The ten columns of a HiveServer2 server, the last five NULL.
    const std::vector<std::string> none(5, "NULL");
    auto tableRow = [&none](std::vector<std::string> row) {
        row.insert(row.end(), none.begin(), none.end());
        return row;
    };
    EXPECT_EQ(rows(tables, allTables), (Rows{tableRow({"", "default", "all_types", "TABLE", ""}),
                                             tableRow({"", "default", "interval_types", "TABLE", ""})}));
    hs2::TGetTablesReq views;
    views.__set_tableTypes({"VIEW"});
    EXPECT_EQ(rows(tables, views), (Rows{tableRow({"", "default", "small_view", "VIEW", ""})}));

    hs2::TGetColumnsReq benchColumns;
    benchColumns.__set_tableName("bench");
    Rows described = rows(columns, benchColumns);
    ASSERT_EQ(described.size(), 6u);
    EXPECT_EQ(described[3][3], "s");
    EXPECT_EQ(described[3][4], "12");
    EXPECT_EQ(described[3][5], "varchar(32)");
    EXPECT_EQ(described[3][6], "32");
    EXPECT_EQ(described[5][4], "3");
    EXPECT_EQ(described[5][6], "18");
    EXPECT_EQ(described[5][8], "4");
    EXPECT_EQ(described[5][16], "6");
    benchColumns.__set_columnName("_");
    EXPECT_EQ(rows(columns, benchColumns).size(), 2u);  // d and s

    hs2::TGetFunctionsReq someFunctions;
    someFunctions.functionName = "c%";
    EXPECT_EQ(rows(functions, someFunctions).size(), 2u);
    EXPECT_TRUE(rows(catalogs, hs2::TGetCatalogsReq()).empty());
    EXPECT_EQ(rows(types, hs2::TGetTypeInfoReq()).size(), 16u);
    EXPECT_EQ(rows(tableTypes, hs2::TGetTableTypesReq()), (Rows{{"TABLE"}, {"VIEW"}}));
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
