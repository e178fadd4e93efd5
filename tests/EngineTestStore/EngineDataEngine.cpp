#include "EngineTestStore/EngineDataEngine.h"

#include <string>
#include <utility>
#include <vector>

#include "DSI/MetadataColumnTag.h"
#include "EngineTestStore/EngineConnection.h"
#include "EngineTestStore/EngineCountProcedure.h"
#include "EngineTestStore/EngineReadsProcedure.h"
#include "EngineTestStore/EngineRowsProcedure.h"
#include "EngineTestStore/EngineTable.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/AttributeData.h"
#include "TestDataStore/TestMetadataSource.h"
#include "tests/SQLEngine/DSIExt/ListedNames.h"

namespace Orvex::EngineTestStore {

namespace {

struct EngineTypeName {
    const char16_t* name;
    int16_t sqlType;
};

// The type names CREATE TABLE takes, in type-code order as the catalog function lists them.
constexpr EngineTypeName kEngineTypeNames[] = {
    {u"BIT", -7},    {u"BIGINT", -5},  {u"VARBINARY", -3}, {u"BINARY", -2},  {u"CHAR", 1},
    {u"NUMERIC", 2}, {u"DECIMAL", 3},  {u"INTEGER", 4},    {u"SMALLINT", 5}, {u"REAL", 7},
    {u"DOUBLE", 8},  {u"VARCHAR", 12}, {u"DATE", 91},      {u"TIME", 92},    {u"TIMESTAMP", 93},
};
static_assert(sizeof(kEngineTypeNames) / sizeof(kEngineTypeNames[0]) == 15);

std::vector<TestDataStore::TestMetadataSource::Row> EngineTypeInfoRows() {
    std::vector<TestDataStore::TestMetadataSource::Row> rows;
    for (const EngineTypeName& type : kEngineTypeNames) {
        rows.push_back({{DSI::DSI_TYPE_NAME, type.name},
                        {DSI::DSI_DATA_TYPE, type.sqlType},
                        {DSI::DSI_NULLABLE, 1},
                        {DSI::DSI_CASE_SENSITIVE, 0},
                        {DSI::DSI_SEARCHABLE, 3},
                        {DSI::DSI_FIXED_PREC_SCALE, 0}});
    }
    return rows;
}

// The engine's NULL-as-empty rule, which index seeks follow too.
constexpr int32_t kEngineNullAsEmptyProperty = 0;

bool IsEngineProcedureName(const Support::orvex_wstring& name, const char16_t* procedure) {
    return EngineConnection::FoldName(name) == procedure;
}

}  // namespace

EngineDataEngine::EngineDataEngine(DSI::IStatement* statement, EngineConnection& connection)
    : DSIExtSqlDataEngine(statement, true), m_connection(connection) {
    for (const auto& [property, value] : connection.GetEngineSwitches()) {
        SetProperty(property, Support::AttributeData::MakeNewWString(value));
    }
}

EngineDataEngine::~EngineDataEngine() = default;

Support::SharedPtr<SQLEngine::DSIExtResultSet> EngineDataEngine::OpenTable(
    const Support::orvex_wstring&, const Support::orvex_wstring&, const Support::orvex_wstring& table,
    int32_t) {
    std::shared_ptr<EngineStoredTable> stored = m_connection.FindTable(table);
    if (stored == nullptr && IsEngineProcedureName(table, u"ENGINE_READS")) {
        stored = EngineReadsProcedure::MakeReadsTable(m_connection);
    }
    if (stored == nullptr) {
        return nullptr;
    }
    return Support::SharedPtr<SQLEngine::DSIExtResultSet>(
        new EngineTable(std::move(stored), m_connection.IsEngineSwitchOn(kEngineNullAsEmptyProperty)));
}

bool EngineDataEngine::DoesTableExist(const Support::orvex_wstring&, const Support::orvex_wstring&,
                                      const Support::orvex_wstring& table) {
    return m_connection.FindTable(table) != nullptr || IsEngineProcedureName(table, u"ENGINE_READS");
}

void EngineDataEngine::CreateTable(const Support::SharedPtr<SQLEngine::TableSpecification>& specification) {
    m_connection.CreateTable(specification->GetTableName(), *specification->GetColumns());
}

void EngineDataEngine::DropTable(const Support::orvex_wstring&, const Support::orvex_wstring&,
                                 const Support::orvex_wstring& table) {
    m_connection.DropTable(table);
}

Support::SharedPtr<SQLEngine::DSIExtProcedure> EngineDataEngine::OpenProcedure(
    const Support::orvex_wstring&, const Support::orvex_wstring&, const Support::orvex_wstring& procedure) {
    if (IsEngineProcedureName(procedure, u"ENGINE_ROWS")) {
        return Support::SharedPtr<SQLEngine::DSIExtProcedure>(new EngineRowsProcedure());
    }
    if (IsEngineProcedureName(procedure, u"ENGINE_COUNT")) {
        return Support::SharedPtr<SQLEngine::DSIExtProcedure>(new EngineCountProcedure());
    }
    if (IsEngineProcedureName(procedure, u"ENGINE_READS")) {
        return Support::SharedPtr<SQLEngine::DSIExtProcedure>(new EngineReadsProcedure(m_connection));
    }
    return nullptr;
}

Support::AutoPtr<DSI::DSIMetadataSource> EngineDataEngine::MakeNewMetadataTable(
    DSI::MetadataTableID id, DSI::DSIMetadataRestrictions& restrictions, const Support::orvex_wstring&,
    const Support::orvex_wstring&, bool) {
    if (id != DSI::DSI_TYPE_INFO_METADATA) {
        return nullptr;
    }
    return Support::AutoPtr<DSI::DSIMetadataSource>(
        new TestDataStore::TestMetadataSource(restrictions, EngineTypeInfoRows()));
}

Support::AutoPtr<SQLEngine::MetadataHelper> EngineDataEngine::CreateMetadataHelper() {
    using Name = SQLEngine::Testing::ListedNames::Name;
    std::vector<Name> tables;
    for (Support::orvex_wstring& table : m_connection.GetTableNames()) {
        tables.push_back({Support::orvex_wstring(), Support::orvex_wstring(), std::move(table)});
    }
    std::vector<Name> procedures{
        {Support::orvex_wstring(), Support::orvex_wstring(), Support::orvex_wstring(u"ENGINE_COUNT")},
        {Support::orvex_wstring(), Support::orvex_wstring(), Support::orvex_wstring(u"ENGINE_READS")},
        {Support::orvex_wstring(), Support::orvex_wstring(), Support::orvex_wstring(u"ENGINE_ROWS")}};
    return Support::AutoPtr<SQLEngine::MetadataHelper>(
        new SQLEngine::Testing::ListedNames(std::move(tables), std::move(procedures)));
}

}  // namespace Orvex::EngineTestStore
