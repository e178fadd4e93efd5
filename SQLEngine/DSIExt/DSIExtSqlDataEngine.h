// DSIExtSqlDataEngine: the SQL engine as a statement's data engine: it parses SQL text, keeps the
// engine properties, makes the per-statement context and offers the hooks a data source plugs into.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "DSI/DSIDataEngine.h"
#include "DSI/IQueryExecutor.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ETSortedTemporaryTable.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IConnection;
class IStatement;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class ErrorException;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEStatement;
class AEStatements;
class DSIExtCustomBehaviorProvider;
class DSIExtDataEngineContext;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;
class DSIExtPropertySnapshot;
class MetadataHelper;
class DSIExtProcedure;
class DSIExtResultSet;
class PSParseNode;
class PSRootParseNode;

// One engine serves one statement; a data source derives from it and supplies at least
// MakeNewMetadataTable and OpenTable.
//
// Engine properties, each a "Y"/"N" text compared exactly unless noted: 0 case-insensitive character
// comparisons (any case), 1 indexed joins, 2 cached base tables, 3 join reordering and filter
// optimization, 4 the debug-dump mask (unsigned 32-bit: 1 the algebra tree, 0x10 also GraphViz), 5 equal
// GROUP BY items merged, 6 parser limit checks off, 7 parse-tree dump, 8 execution-tree dump, 9 index
// seeks on base tables, 10 covering indexes without a seek condition, 11 inferred parameter lengths
// widened to the connection's literal limits.
class DSIExtSqlDataEngine : public DSI::DSIDataEngine {
public:
    using PropertyMap = std::map<int32_t, Support::AutoPtr<Support::AttributeData>>;

    // A null statement throws "InvalidArgument". With installDefaults the twelve properties get their
    // defaults.
    DSIExtSqlDataEngine(DSI::IStatement* statement, bool installDefaults);
    ~DSIExtSqlDataEngine() override;

    // Parses the text and makes a fresh context, which freezes the properties as they are now. A parse
    // error leaves the previous context in place.
    Support::AutoPtr<DSI::IQueryExecutor> Prepare(const Support::orvex_wstring& sql) override;

    // Every catalog result is served sorted by its function's key columns; an ID above 14 throws
    // DSIException "InvalidMetadataTableID".
    Support::AutoPtr<DSI::IResult> WrapMetadataSource(
        DSI::MetadataTableID id, DSI::DSIMetadataRestrictions& restrictions,
        Support::AutoPtr<DSI::DSIMetadataSource> source, std::vector<DSI::DSIMetadataColumn*>& io_columns,
        std::vector<DSI::DSIMetadataFilter*>& io_filters) override;
    // The engine's own rows of a catalog function: tables, catalogs, schemas and table types from the
    // metadata helper, primary keys and statistics from the tables' indexes, and no rows for
    // privileges, foreign keys, special columns and type information. A function the connection does
    // not support, or one without a source yet, throws DSIException "FuncNotSupported" (HYC00).
    Support::AutoPtr<DSI::DSIMetadataSource> CreateMetadataSource(
        DSI::MetadataTableID id, const DSI::DSIMetadataRestrictions& restrictions);
    // CreateMetadataHelper's answer; none throws DSIException "FuncNotSupported" (HYC00).
    Support::AutoPtr<MetadataHelper> GetMetadataHelper();
    // The result columns a catalog function sorts by, all ascending; none for foreign keys asked
    // without either table.
    static void GetMetadataSortKeys(DSI::MetadataTableID id, const DSI::DSIMetadataRestrictions& restrictions,
                                    std::vector<SortSpec>& out_keys);

    // The base refuses both with DSIException "FuncNotSupported".
    virtual void CreateTable(const Support::SharedPtr<TableSpecification>& specification);
    virtual void DropTable(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                           const Support::orvex_wstring& table);
    // Whether OpenTable (open mode 0) finds the table; the table is let go at once.
    virtual bool DoesTableExist(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                                const Support::orvex_wstring& table);

    // Owned by the engine. An unknown key throws SQL error 120 "InvalidDataEngineProp" with the key;
    // keys outside 0-11 can be stored and then read back.
    virtual Support::AttributeData* GetProperty(int32_t key);
    virtual const PropertyMap& GetProperties();
    // Takes the value; the one it replaces is deleted.
    virtual void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value);
    // A copy of the properties as they are now. The contexts of successive statements share one copy
    // until the next SetProperty, as freezing them afresh for every Prepare cost more than building a
    // small statement.
    const std::shared_ptr<const DSIExtPropertySnapshot>& GetPropertySnapshot();
    // The copies of connection property values made since the last change of one of them. A copy stays
    // in place and unchanged for as long as its list lives.
    using ConnectionPropertyCopies =
        std::vector<std::pair<int32_t, Support::AutoPtr<const Support::AttributeData>>>;
    // A frozen copy of a connection property's current value, owned by the list GetConnectionPropertyCopies
    // then answers. Successive statements share one copy while the connection's value stays the same, as
    // a copy per statement and key cost an allocation or two each. A changed value starts a new list: the
    // contexts that hold the old one keep the values of their own time, and hold one list, not a count
    // per copy.
    const Support::AttributeData* ShareConnectionProperty(int32_t key, const Support::AttributeData& current);
    const std::shared_ptr<ConnectionPropertyCopies>& GetConnectionPropertyCopies() const {
        return m_connectionPropertyCopies;
    }

    // Null when the data source has no such table. openMode is 0 for reading and existence tests, 1
    // for the target of INSERT, UPDATE or DELETE.
    virtual Support::SharedPtr<DSIExtResultSet> OpenTable(const Support::orvex_wstring& catalog,
                                                          const Support::orvex_wstring& schema,
                                                          const Support::orvex_wstring& table,
                                                          int32_t openMode) = 0;
    // Null: the base knows no procedures.
    virtual Support::SharedPtr<DSIExtProcedure> OpenProcedure(const Support::orvex_wstring& catalog,
                                                              const Support::orvex_wstring& schema,
                                                              const Support::orvex_wstring& procedure);
    // Whether a failure of OpenTable or OpenProcedure in a catalog walk fails the whole catalog call
    // rather than leaving that one object out: the base's are the states that say nothing about the
    // object (DSIExtSkippedObjects::EndsTheCall); a data engine adds the failures of its own calls.
    virtual bool EndsCatalogCall(const Support::ErrorException& error) const;
    virtual Support::AutoPtr<DSIExtPassdownInformation> CreatePassdownInformation();
    // The handlers' factory of a data source that evaluates operations itself; null (the base's
    // answer) leaves every operation to the engine.
    virtual Support::AutoPtr<DSIExtOperationHandlerFactory> CreateOperationHandlerFactory();
    // The lister of the data source's tables and procedures; null: the base has none.
    virtual Support::AutoPtr<MetadataHelper> CreateMetadataHelper();
    virtual Support::AutoPtr<DSIExtCustomBehaviorProvider> CreateCustomBehaviorProvider();
    // The statements pass to the executor; on failure they are destroyed.
    virtual Support::AutoPtr<DSI::IQueryExecutor> CreateQueryExecutor(
        Support::AutoPtr<AEStatements> statements);

    // The flag that a cancel of the statement's executions sets, when the data source keeps one per
    // statement (its tables read the server with it); null: each execution has its own.
    virtual SECancelFlag* GetStatementCancelFlag() { return nullptr; }
    void CancelCatalogResult() override;

    void InitializeDefaultProperties();

    // The context of the last Prepare; before any, "InvalidOperation".
    DSIExtDataEngineContext* GetContext();
    Support::SharedPtr<DSIExtDataEngineContext> GetSharedContext();

    // The parse tree of the text under the connection's limits (all but the identifier limit are off
    // with disableLimits). Usable without an engine.
    static Support::AutoPtr<PSRootParseNode> ParseStatement(DSI::IConnection* connection,
                                                            const Support::orvex_wstring& sql,
                                                            bool disableLimits);
    // The algebra tree of a parsed statement on the engine (whose Prepare made its context); the parse
    // tree is only read. Errors of the SQL text are SESqlErrorException.
    static Support::AutoPtr<AEStatement> BuildAEStatement(PSParseNode* root, DSIExtSqlDataEngine* dataEngine);

    using DSI::DSIDataEngine::GetStatement;

private:
    // A changed value starts a new list.
    const Support::AttributeData* CopyConnectionProperty(int32_t key, const Support::AttributeData& current,
                                                         bool changed);
    // The statement's flag when the data source keeps one, so that a cancel also stops the server
    // reads of the catalog walk; else the engine's own.
    SECancelFlag& GetCatalogCancelFlag();

    PropertyMap m_properties;
    // Null until asked for, and again after a change.
    std::shared_ptr<const DSIExtPropertySnapshot> m_propertySnapshot;
    // Null until the first copy. Only the engine adds to it; contexts only hold it.
    std::shared_ptr<ConnectionPropertyCopies> m_connectionPropertyCopies;
    Support::SharedPtr<DSIExtDataEngineContext> m_context;
    SECancelFlag m_catalogCancelFlag{false};
};

}  // namespace Orvex::SQLEngine
