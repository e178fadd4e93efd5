// The catalog road over the layer's own driver, environment, connection and statement bases, with
// their default properties: the ODBC version, the row-filter switch and the name lengths.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "DSI/DSIConnection.h"
#include "DSI/DSIDataEngine.h"
#include "DSI/DSIDriver.h"
#include "DSI/DSIEnvironment.h"
#include "DSI/DSIStatement.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::DSI {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Support::Variant;
using Testing::Cell;
using Testing::Row;
using Testing::RowsMetadataSource;
using Testing::TypedCell;

class BaseDriver : public DSIDriver {
public:
    AutoPtr<IEnvironment> CreateEnvironment() override { return nullptr; }
};

class BaseEnvironment : public DSIEnvironment {
public:
    explicit BaseEnvironment(IDriver* in_driver) : DSIEnvironment(in_driver) {}
    using DSIEnvironment::CreateConnection;
    AutoPtr<IConnection> CreateConnection() override { return nullptr; }
};

class BaseConnection : public DSIConnection {
public:
    explicit BaseConnection(IEnvironment* in_environment) : DSIConnection(in_environment, true) {}
    void Connect(const Support::DSIConnSettingRequestMap&) override {}
    AutoPtr<IStatement> CreateStatement() override { return nullptr; }
    void Disconnect() override {}
    bool PromptDialog(DSIConnSettingResponseMap&, Support::DSIConnSettingRequestMap&, void*, bool) override {
        return false;
    }
    void UpdateConnectionSettings(const Support::DSIConnSettingRequestMap&,
                                  DSIConnSettingResponseMap&) override {}
};

class BaseStatement : public DSIStatement {
public:
    explicit BaseStatement(IConnection* in_connection) : DSIStatement(in_connection, true) {}
    AutoPtr<IDataEngine> CreateDataEngine() override { return nullptr; }
};

// Tables of two schemas; one table has no schema.
class TablesEngine : public DSIDataEngine {
public:
    explicit TablesEngine(IStatement* in_statement) : DSIDataEngine(in_statement) {}

    AutoPtr<IQueryExecutor> Prepare(const orvex_wstring&) override { throw std::logic_error("no SQL"); }

    AutoPtr<DSIMetadataSource> MakeNewMetadataTable(MetadataTableID, DSIMetadataRestrictions& in_restrictions,
                                                    const orvex_wstring&, const orvex_wstring&,
                                                    bool) override {
        std::vector<Row> rows = {{{DSI_SCHEMA_NAME, Cell(u"SALES")}, {DSI_TABLE_NAME, Cell(u"ORDERS")}},
                                 {{DSI_SCHEMA_NAME, Cell(u"SALES")}, {DSI_TABLE_NAME, Cell(u"ORD_RS")}},
                                 {{DSI_SCHEMA_NAME, Cell(u"HR")}, {DSI_TABLE_NAME, Cell(u"ORDERLY")}},
                                 {{DSI_TABLE_NAME, Cell(u"ORPHAN")}}};
        return std::make_unique<RowsMetadataSource>(in_restrictions, std::move(rows));
    }
};

class CatalogRoadOnTheBases : public testing::Test {
protected:
    CatalogRoadOnTheBases() {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    }
    ~CatalogRoadOnTheBases() override { Support::OrvexSettingReader::Destroy(); }

    std::vector<std::u16string> TableNames(const std::vector<Variant>& in_arguments, bool in_metadataId) {
        TablesEngine engine(&m_statement);
        AutoPtr<IResult> result = engine.CreateCatalogResult(
            DSI_TABLES_METADATA, in_arguments, orvex_wstring(u"\\"), orvex_wstring(u"\""), in_metadataId);
        std::vector<std::u16string> names;
        while (result->Move(FETCH_NEXT, 0)) {
            TypedCell cell(-9);
            result->RetrieveData(2, cell.Get(), 0, -1);
            names.push_back(cell.Text());
        }
        return names;
    }

    Support::TemporaryRegistry m_registry;
    BaseDriver m_driver;
    BaseEnvironment m_environment{&m_driver};
    BaseConnection m_connection{&m_environment};
    BaseStatement m_statement{&m_connection};
};

TEST_F(CatalogRoadOnTheBases, DefaultsGiveOdbc3PatternsFilteredInTheResult) {
    const std::vector<Variant> arguments = {Variant(), Variant(orvex_wstring(u"SALES")),
                                            Variant(orvex_wstring(u"ORD_RS")), Variant()};
    EXPECT_EQ(TableNames(arguments, false), (std::vector<std::u16string>{u"ORDERS", u"ORD_RS"}));
    EXPECT_EQ(TableNames(arguments, true), (std::vector<std::u16string>{u"ORD_RS"}));
    const std::vector<Variant> anySchema = {Variant(), Variant(orvex_wstring(u"%")), Variant(), Variant()};
    EXPECT_EQ(TableNames(anySchema, false).size(), 4u);
    const std::vector<Variant> someSchema = {Variant(), Variant(orvex_wstring(u"%S%")), Variant(), Variant()};
    EXPECT_EQ(TableNames(someSchema, false), (std::vector<std::u16string>{u"ORDERS", u"ORD_RS"}));
}

TEST_F(CatalogRoadOnTheBases, NameColumnsTakeTheConnectionsLengths) {
    TablesEngine engine(&m_statement);
    AutoPtr<IResult> result = engine.CreateCatalogResult(DSI_TABLES_METADATA, std::vector<Variant>(4),
                                                         orvex_wstring(u"\\"), orvex_wstring(u"\""), false);
    IColumns* columns = result->GetSelectColumns();
    // The catalog and table lengths are 0 (no limit) by default, the schema length 256.
    EXPECT_EQ(columns->GetColumn(0)->GetColumnSize(), 1024u);
    EXPECT_EQ(columns->GetColumn(1)->GetColumnSize(), 256u);
    EXPECT_EQ(columns->GetColumn(2)->GetColumnSize(), 1024u);
    EXPECT_EQ(columns->GetColumn(3)->GetColumnSize(), 32u);
}

}  // namespace
}  // namespace Orvex::DSI
