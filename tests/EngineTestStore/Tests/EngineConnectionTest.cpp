// The engine-backed test store's connection keys for the SQL engine's switches, and the engine building
// its statements over the store's tables.
#include "EngineTestStore/EngineConnection.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "DSI/MetadataTableID.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "tests/DSI/CatalogTestSupport.h"
#include "tests/EngineTestStore/Tests/EngineStoreSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using DSI::Testing::kInteger;
using DSI::Testing::kVarChar;

class EngineConnectionTest : public EngineStoreSession {
protected:
    std::string Switch(int32_t property) {
        return m_engine->GetProperty(property)->GetWStringValue()->GetAsEncodedString(Support::ENC_UTF8);
    }
};

TEST_F(EngineConnectionTest, KeysSetTheEngineSwitchesOfEveryStatement) {
    Connect();
    const std::string defaults[] = {Switch(1), Switch(2), Switch(3), Switch(8), Switch(9)};
    EXPECT_EQ(defaults[0], "Y");
    EXPECT_EQ(defaults[1], "N");
    EXPECT_EQ(defaults[2], "Y");
    m_engine.reset();
    m_statement.reset();
    m_connection->Disconnect();

    Connect({{u"IndexedJoins", "n"},
             {u"CacheBaseTables", "Y"},
             {u"Optimizer", "n"},
             {u"EXECUTIONTREELOG", "N"},
             {u"IndexSeeks", "y"}});
    for (int repeat = 0; repeat < 2; ++repeat) {
        EXPECT_EQ(Switch(1), "N");
        EXPECT_EQ(Switch(2), "Y");
        EXPECT_EQ(Switch(3), "N");
        EXPECT_EQ(Switch(8), "N");
        EXPECT_EQ(Switch(9), "Y");
        NewStatement();
    }
}

TEST_F(EngineConnectionTest, SwitchOtherThanYesOrNoIsRefused) {
    try {
        Connect({{u"IndexSeeks", "yes"}});
        FAIL() << "connected";
    } catch (const Support::ErrorException& error) {
        EXPECT_STREQ(error.GetSQLState().GetText(), "HY024");
        EXPECT_EQ(error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8),
                  "[Orvex][EngineTestStore] (1) IndexSeeks takes Y or N.");
    }
}

// Stops after the build: preparing reads the store's tables through OpenTable and DoesTableExist
// and its type names through type information, and the built statement goes nowhere.
class BuildOnlyEngine : public EngineDataEngine {
public:
    using EngineDataEngine::EngineDataEngine;
    Support::AutoPtr<DSI::IQueryExecutor> CreateQueryExecutor(
        Support::AutoPtr<SQLEngine::AEStatements> statements) override {
        m_built = std::move(statements);
        return nullptr;
    }
    Support::AutoPtr<SQLEngine::AEStatements> m_built;
};

// The build's error, or "built".
std::string EngineBuildOutcome(BuildOnlyEngine& engine, const char16_t* text) {
    engine.m_built.reset();
    const std::string thrown = ThrownStateOrKey([&] { engine.Prepare(Support::orvex_wstring(text)); });
    return thrown != "none" ? thrown : engine.m_built ? "built" : "nothing";
}

TEST_F(EngineConnectionTest, EngineBuildsStatementsOverTheTables) {
    Connect();
    CreateTable(u"T", {{kInteger, u"A", 0}, {kVarChar, u"B", 20}});
    BuildOnlyEngine engine(m_statement.get(), static_cast<EngineConnection&>(*m_connection));
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"SELECT A, B FROM t", "built"},
        {u"INSERT INTO T (B, A) VALUES ('x', 1)", "built"},
        {u"UPDATE t SET B = 'y'", "built"},
        {u"DELETE FROM t", "built"},
        {u"DROP TABLE T", "built"},
        {u"CREATE TABLE U (I INTEGER, N BIGINT, D DOUBLE, R REAL, C CHAR(3), V VARCHAR(9), M DECIMAL(10,2), "
         u"W DATE, S TIMESTAMP)",
         "built"},
        {u"SELECT C FROM T", "ColumnNotFound"},
        {u"SELECT * FROM missing", "TableOrViewNotFound"},
        {u"CREATE TABLE t (x INTEGER)", "TableOrViewAlreadyExists"},
    };
    for (const auto& [text, outcome] : cases) {
        SCOPED_TRACE(Support::orvex_wstring(text).GetAsEncodedString(Support::ENC_UTF8));
        EXPECT_EQ(EngineBuildOutcome(engine, text), outcome);
    }
}

// SQLTables and SQLColumns through the engine's own catalog sources, over the store's tables.
TEST_F(EngineConnectionTest, CatalogCallsListTheTablesAndTheirColumns) {
    Connect();
    CreateTable(u"people", {{kInteger, u"ID", 0}, {kVarChar, u"NAME", 20}});
    CreateTable(u"Alpha", {{kInteger, u"X", 0}});
    const auto texts = [](DSI::IResult& result, uint16_t column, int16_t sqlType) {
        std::vector<std::string> read;
        DSI::Testing::TypedCell cell(sqlType);
        while (result.Move(DSI::FETCH_NEXT, 1)) {
            cell.Get()->SetNull(false);
            result.RetrieveData(column, cell.Get(), 0, -1);
            read.push_back(
                sqlType == DSI::Testing::kWVarChar
                    ? Support::orvex_wstring(cell.Text().c_str()).GetAsEncodedString(Support::ENC_UTF8)
                    : std::to_string(cell.SmallInt()));
        }
        return read;
    };
    Support::AutoPtr<DSI::IResult> tables =
        m_engine->CreateCatalogResult(DSI::DSI_TABLES_METADATA, std::vector<Support::Variant>(4),
                                      Support::orvex_wstring(u"\\"), Support::orvex_wstring(u"\""), false);
    EXPECT_EQ(texts(*tables, 2, DSI::Testing::kWVarChar), (std::vector<std::string>{"Alpha", "people"}));

    std::vector<Support::Variant> arguments(4);
    arguments[2] = Support::Variant("people");
    Support::AutoPtr<DSI::IResult> columns =
        m_engine->CreateCatalogResult(DSI::DSI_COLUMNS_METADATA, arguments, Support::orvex_wstring(u"\\"),
                                      Support::orvex_wstring(u"\""), false);
    EXPECT_EQ(texts(*columns, 3, DSI::Testing::kWVarChar), (std::vector<std::string>{"ID", "NAME"}));
    columns =
        m_engine->CreateCatalogResult(DSI::DSI_COLUMNS_METADATA, arguments, Support::orvex_wstring(u"\\"),
                                      Support::orvex_wstring(u"\""), false);
    EXPECT_EQ(texts(*columns, 4, DSI::Testing::kSmallInt), (std::vector<std::string>{"4", "12"}));
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
