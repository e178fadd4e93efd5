// EngineDataEngine: the SQL engine as the data engine of an engine-backed test store statement: the
// connection's tables behind OpenTable, CreateTable, DropTable and DoesTableExist, two procedures, and
// the engine switches the connection keys set.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

namespace Orvex::EngineTestStore {

class EngineConnection;

// Catalogs and schemas are not kept: a table or procedure is found by its name alone. Every catalog
// function but type information is the engine's own, over the metadata helper and OpenTable.
class EngineDataEngine : public SQLEngine::DSIExtSqlDataEngine {
public:
    EngineDataEngine(DSI::IStatement* statement, EngineConnection& connection);
    ~EngineDataEngine() override;

    // A new open, with its own cursor, of the connection's table. ENGINE_READS, unless a table of the
    // connection has that name, is the rows each table's cursors read so far.
    Support::SharedPtr<SQLEngine::DSIExtResultSet> OpenTable(const Support::orvex_wstring& catalog,
                                                             const Support::orvex_wstring& schema,
                                                             const Support::orvex_wstring& table,
                                                             int32_t openMode) override;
    bool DoesTableExist(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                        const Support::orvex_wstring& table) override;
    void CreateTable(const Support::SharedPtr<SQLEngine::TableSpecification>& specification) override;
    void DropTable(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                   const Support::orvex_wstring& table) override;
    // ENGINE_ROWS, ENGINE_COUNT and ENGINE_READS, any ASCII case; null for any other name.
    Support::SharedPtr<SQLEngine::DSIExtProcedure> OpenProcedure(
        const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
        const Support::orvex_wstring& procedure) override;
    Support::AutoPtr<DSI::DSIMetadataSource> MakeNewMetadataTable(
        DSI::MetadataTableID id, DSI::DSIMetadataRestrictions& restrictions,
        const Support::orvex_wstring& escape, const Support::orvex_wstring& identifierQuote,
        bool metadataId) override;
    // The connection's tables in name order and the two procedures, as they are now.
    Support::AutoPtr<SQLEngine::MetadataHelper> CreateMetadataHelper() override;

private:
    EngineConnection& m_connection;
};

}  // namespace Orvex::EngineTestStore
