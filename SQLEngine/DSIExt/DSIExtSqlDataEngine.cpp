#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

#include <utility>

#include "DSI/DSIConnection.h"
#include "DSI/DSIConnectionPropertyTable.h"
#include "DSI/DSIEmptyMetadataSource.h"
#include "DSI/DSIException.h"
#include "DSI/DSIMetadataSource.h"
#include "DSI/DSITableTypesMetadataSource.h"
#include "DSI/IConnection.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "DSI/IStatement.h"
#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEStatementBuilder.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/AETreeLog.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtPropertySnapshot.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtCatalogsOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtColumnsMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtPrimaryKeysMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtProcedureColumnsMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtProceduresMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtSchemasOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtSkippedObjects.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtStatisticsMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtTablesMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/MetadataHelper.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TextFile.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::AttributeData;
using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SharedPtr;

namespace {

constexpr int32_t kDumpMaskProperty = 4;
constexpr uint32_t kDumpPreOptimizeBit = 0x1;
constexpr uint32_t kDumpGraphVizBit = 0x10;
constexpr int32_t kDisableLimitsProperty = 6;
constexpr int32_t kParseTreeLogProperty = 7;
constexpr int32_t kHighestKnownProperty = 11;
// Room for the keys a statement reads, so that the first statements do not regrow the list.
constexpr size_t kConnectionPropertyCopyRoom = 16;

// Defaults of properties 0 to 11; property 4 is the one number among them.
constexpr const char16_t* kDefaultSwitches[] = {u"N", u"Y", u"N", u"Y", nullptr, u"Y",
                                                u"N", u"N", u"N", u"N", u"Y",    u"Y"};
static_assert(sizeof(kDefaultSwitches) / sizeof(kDefaultSwitches[0]) == kHighestKnownProperty + 1);

DSI::IStatement* RequireStatement(DSI::IStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument("DSIExtSqlDataEngine", 259);
    }
    return statement;
}

constexpr int32_t kNullCollationProperty = 89;
constexpr int32_t kForeignKeyTableRestriction = 31;
constexpr int32_t kPrimaryKeyTableRestriction = 36;

// Sort columns of each catalog result, by metadata table id; foreign keys choose theirs by restriction.
struct SortKeyRow {
    uint32_t id;
    uint8_t count;
    uint16_t columns[8];
};
constexpr SortKeyRow kSortKeys[] = {
    {DSI::DSI_TABLES_METADATA, 4, {3, 0, 1, 2}},
    {DSI::DSI_CATALOGONLY_METADATA, 1, {0}},
    {DSI::DSI_SCHEMAONLY_METADATA, 1, {1}},
    {DSI::DSI_TABLETYPEONLY_METADATA, 1, {3}},
    {DSI::DSI_TABLE_PRIVILEGES_METADATA, 5, {0, 1, 2, 5, 4}},
    {DSI::DSI_COLUMNS_METADATA, 4, {0, 1, 2, 16}},
    {DSI::DSI_COLUMN_PRIVILEGES_METADATA, 5, {0, 1, 2, 3, 6}},
    {DSI::DSI_FOREIGN_KEYS_METADATA, 0, {}},
    {DSI::DSI_PRIMARY_KEYS_METADATA, 4, {0, 1, 2, 4}},
    {DSI::DSI_SPECIAL_COLUMNS_METADATA, 1, {0}},
    {DSI::DSI_STATISTICS_METADATA, 8, {0, 1, 2, 3, 6, 4, 5, 7}},
    {DSI::DSI_PROCEDURES_METADATA, 3, {0, 1, 2}},
    {DSI::DSI_PROCEDURE_COLUMNS_METADATA, 5, {0, 1, 2, 19, 17}},
    // Rows of one SQL type stay in the source's order, the closest mapping first.
    {DSI::DSI_TYPE_INFO_METADATA, 1, {1}},
    {DSI::DSI_CATALOGSCHEMAONLY_METADATA, 2, {0, 1}},
};
static_assert(sizeof(kSortKeys) / sizeof(kSortKeys[0]) == DSI::METADATA_TABLE_ID_COUNT);

[[noreturn]] void ThrowInvalidMetadataTableId(uint32_t id) {
    throw DSI::DSIException(orvex_wstring(u"InvalidMetadataTableID"),
                            std::vector<orvex_wstring>{Support::NumberConverter::ConvertUInt32ToWString(id)});
}

constexpr auto kOptionalFeatureNotImplemented = static_cast<Support::DiagState>(101);  // HYC00

[[noreturn]] void ThrowFuncNotSupported() {
    throw DSI::DSIException(kOptionalFeatureNotImplemented, orvex_wstring(u"FuncNotSupported"));
}

// Connections that are not the data store's base class answer no capability.
DSI::DSIConnection* AsDSIConnection(DSI::IConnection* connection) {
    return dynamic_cast<DSI::DSIConnection*>(connection);
}

// Read from the connection's properties, so that a connection of any kind may offer procedures.
bool EngineConnectionHasProcedures(DSI::IConnection* connection) {
    if (connection == nullptr) {
        return false;
    }
    try {
        const AttributeData* term = connection->GetProperty(DSI::DSI_CONN_PROCEDURE_TERM);
        const AttributeData* supported = connection->GetProperty(DSI::DSI_CONN_PROCEDURES);
        return term != nullptr && supported != nullptr && term->GetType() == Support::ATTR_WSTRING &&
               term->GetWStringValue()->GetLength() > 0 && DSIExtDataEngineContext::IsExactlyYes(supported);
    } catch (const Support::ErrorException&) {
        return false;
    }
}

// Same tag and same value. A tag without a value read (none today) counts as changed, so its copy is
// made afresh.
bool SameAttributeValue(const AttributeData& left, const AttributeData& right) {
    if (left.GetType() != right.GetType()) {
        return false;
    }
    switch (left.GetType()) {
    case Support::ATTR_WSTRING: {
        const orvex_wstring* leftText = left.GetWStringValue();
        const orvex_wstring* rightText = right.GetWStringValue();
        return leftText == nullptr || rightText == nullptr ? leftText == rightText : *leftText == *rightText;
    }
    case Support::ATTR_POINTER:
        return left.GetPointerValue() == right.GetPointerValue();
    case Support::ATTR_INT16:
        return left.GetInt16Value() == right.GetInt16Value();
    case Support::ATTR_INT32:
        return left.GetInt32Value() == right.GetInt32Value();
    case Support::ATTR_INT_NATIVE:
        return left.GetIntNativeValue() == right.GetIntNativeValue();
    case Support::ATTR_UINT16:
        return left.GetUInt16Value() == right.GetUInt16Value();
    case Support::ATTR_UINT32:
        return left.GetUInt32Value() == right.GetUInt32Value();
    case Support::ATTR_UINT_NATIVE:
        return left.GetUIntNativeValue() == right.GetUIntNativeValue();
    default:
        return false;
    }
}

}  // namespace

DSIExtSqlDataEngine::DSIExtSqlDataEngine(DSI::IStatement* statement, bool installDefaults)
    : DSI::DSIDataEngine(RequireStatement(statement)) {
    if (installDefaults) {
        InitializeDefaultProperties();
    }
}

DSIExtSqlDataEngine::~DSIExtSqlDataEngine() = default;

void DSIExtSqlDataEngine::InitializeDefaultProperties() {
    for (int32_t key = 0; key <= kHighestKnownProperty; ++key) {
        const char16_t* text = kDefaultSwitches[key];
        SetProperty(key, text == nullptr ? AttributeData::MakeNewUInt32(0)
                                         : AttributeData::MakeNewWString(orvex_wstring(text)));
    }
}

AutoPtr<PSRootParseNode> DSIExtSqlDataEngine::ParseStatement(DSI::IConnection* connection,
                                                             const orvex_wstring& sql, bool disableLimits) {
    if (connection == nullptr) {
        ThrowSEInvalidArgument("DSIExtSqlDataEngine", __LINE__);
    }
    PSLimitChecker::PropertyLookup lookup = [connection](int32_t key) -> const AttributeData& {
        return *connection->GetProperty(key);
    };
    PSLimitChecker checker(lookup, true, disableLimits);
    PSParseTreeBuilder builder(&checker, sql);
    return builder.Parse();
}

AutoPtr<DSI::IQueryExecutor> DSIExtSqlDataEngine::Prepare(const orvex_wstring& sql) {
    const bool disableLimits = GetPropertySnapshot()->IsExactlyYes(kDisableLimitsProperty);
    AutoPtr<PSRootParseNode> root = ParseStatement(GetStatement()->GetParentConnection(), sql, disableLimits);

    SharedPtr<DSIExtDataEngineContext> context(new DSIExtDataEngineContext(GetStatement(), this));
    if (m_context) {
        context->ShareTypeNames(*m_context);
    }
    m_context = std::move(context);

    if (m_context->IsEngineSwitchOn(kParseTreeLogProperty) && AETreeLog::HasDumpDirectory()) {
        PSParseTreeLog log(orvex_wstring(u"ParseTree.log"));
        log.LogTrace("Orvex::SQLEngine", "DSIExtSqlDataEngine", "Prepare", "%s",
                     "ParseTree ==========================================================");
        log.LogParseTree(root->GetRoot());
    }

    AutoPtr<AEStatement> statement;
    try {
        statement = BuildAEStatement(root->GetRoot(), this);
        for (AEParameter* parameter : m_context->GetParameters()) {
            parameter->GetMetadata();
        }
    } catch (...) {
        // The markers registered so far die with the failed tree; the context must not hand them out.
        m_context->ForgetParameters();
        throw;
    }

    const uint32_t dumpMask = m_context->GetProperty(kDumpMaskProperty)->GetUInt32Value();
    if ((dumpMask & kDumpPreOptimizeBit) != 0 && AETreeLog::HasDumpDirectory()) {
        AETreeLog log(orvex_wstring(u"AETree.log"));
        log.LogTrace("Orvex::SQLEngine", "DSIExtSqlDataEngine", "Prepare", "%s",
                     "Pre-Optimize ==========================================================");
        log.LogAETree(statement.get());
        if ((dumpMask & kDumpGraphVizBit) != 0) {
            AutoPtr<Support::TextFile> file = AETreeLog::OpenGraphVizFile("AETreePreOptimize.dot");
            if (file != nullptr) {
                AETreeLog::WriteAETreeGraphViz(*file, statement.get());
            }
        }
    }

    AutoPtr<AEStatements> statements(new AEStatements());
    statements->AddStatement(std::move(statement));
    return CreateQueryExecutor(std::move(statements));
}

AutoPtr<AEStatement> DSIExtSqlDataEngine::BuildAEStatement(PSParseNode* root,
                                                           DSIExtSqlDataEngine* dataEngine) {
    return AEStatementBuilder(dataEngine).Build(root);
}

AutoPtr<DSI::IResult> DSIExtSqlDataEngine::WrapMetadataSource(
    DSI::MetadataTableID id, DSI::DSIMetadataRestrictions& restrictions,
    AutoPtr<DSI::DSIMetadataSource> source, std::vector<DSI::DSIMetadataColumn*>& io_columns,
    std::vector<DSI::DSIMetadataFilter*>& io_filters) {
    if (id >= DSI::METADATA_TABLE_ID_COUNT) {
        ThrowInvalidMetadataTableId(id);
    }
    // Only a cancel of this call counts; one left from an earlier call would stop it before it began.
    SECancelFlag& cancelFlag = GetCatalogCancelFlag();
    cancelFlag.store(false);
    if (source == nullptr) {
        source = CreateMetadataSource(id, restrictions);
    }
    AutoPtr<DSI::IResult> result =
        DSI::DSIDataEngine::WrapMetadataSource(id, restrictions, std::move(source), io_columns, io_filters);
    std::vector<SortSpec> keys;
    GetMetadataSortKeys(id, restrictions, keys);
    if (keys.empty()) {
        return result;
    }
    const uint32_t nullCollation =
        GetStatement()->GetParentConnection()->GetProperty(kNullCollationProperty)->GetUInt32Value();
    return AutoPtr<DSI::IResult>(
        new DSIExtSortedResultSet(result, keys, nullptr, nullCollation, &cancelFlag));
}

SECancelFlag& DSIExtSqlDataEngine::GetCatalogCancelFlag() {
    SECancelFlag* statementFlag = GetStatementCancelFlag();
    return statementFlag != nullptr ? *statementFlag : m_catalogCancelFlag;
}

void DSIExtSqlDataEngine::CancelCatalogResult() {
    GetCatalogCancelFlag().store(true);
}

AutoPtr<DSI::DSIMetadataSource> DSIExtSqlDataEngine::CreateMetadataSource(
    DSI::MetadataTableID id, const DSI::DSIMetadataRestrictions& restrictions) {
    DSI::DSIConnection* connection = AsDSIConnection(GetStatement()->GetParentConnection());
    switch (id) {
    case DSI::DSI_TABLES_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(
            new DSIExtTablesMetadataSource(restrictions, GetMetadataHelper(), this));
    case DSI::DSI_CATALOGONLY_METADATA:
        if (connection == nullptr || !connection->IsCatalogSupported()) {
            ThrowFuncNotSupported();
        }
        return AutoPtr<DSI::DSIMetadataSource>(
            new DSIExtCatalogsOnlyMetadataSource(restrictions, GetMetadataHelper()));
    case DSI::DSI_SCHEMAONLY_METADATA:
        if (connection == nullptr || !connection->IsSchemaSupported()) {
            ThrowFuncNotSupported();
        }
        return AutoPtr<DSI::DSIMetadataSource>(
            new DSIExtSchemasOnlyMetadataSource(restrictions, GetMetadataHelper()));
    case DSI::DSI_TABLETYPEONLY_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(new DSI::DSITableTypesMetadataSource(restrictions));
    case DSI::DSI_PRIMARY_KEYS_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(new DSIExtPrimaryKeysMetadataSource(restrictions, this));
    case DSI::DSI_STATISTICS_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(new DSIExtStatisticsMetadataSource(restrictions, this));
    case DSI::DSI_TABLE_PRIVILEGES_METADATA:
    case DSI::DSI_COLUMN_PRIVILEGES_METADATA:
    case DSI::DSI_FOREIGN_KEYS_METADATA:
    case DSI::DSI_SPECIAL_COLUMNS_METADATA:
    case DSI::DSI_TYPE_INFO_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(new DSI::DSIEmptyMetadataSource(restrictions));
    case DSI::DSI_COLUMNS_METADATA:
        return AutoPtr<DSI::DSIMetadataSource>(
            new DSIExtColumnsMetadataSource(restrictions, GetMetadataHelper(), this));
    case DSI::DSI_PROCEDURES_METADATA:
        if (!EngineConnectionHasProcedures(GetStatement()->GetParentConnection())) {
            ThrowFuncNotSupported();
        }
        return AutoPtr<DSI::DSIMetadataSource>(
            new DSIExtProceduresMetadataSource(restrictions, GetMetadataHelper(), this));
    case DSI::DSI_PROCEDURE_COLUMNS_METADATA:
        if (!EngineConnectionHasProcedures(GetStatement()->GetParentConnection())) {
            ThrowFuncNotSupported();
        }
        return AutoPtr<DSI::DSIMetadataSource>(
            new DSIExtProcedureColumnsMetadataSource(restrictions, GetMetadataHelper(), this));
    default:
        ThrowInvalidMetadataTableId(id);
    }
}

AutoPtr<MetadataHelper> DSIExtSqlDataEngine::CreateMetadataHelper() {
    return nullptr;
}

AutoPtr<MetadataHelper> DSIExtSqlDataEngine::GetMetadataHelper() {
    AutoPtr<MetadataHelper> helper = CreateMetadataHelper();
    if (helper == nullptr) {
        ThrowFuncNotSupported();
    }
    return helper;
}

void DSIExtSqlDataEngine::GetMetadataSortKeys(DSI::MetadataTableID id,
                                              const DSI::DSIMetadataRestrictions& restrictions,
                                              std::vector<SortSpec>& out_keys) {
    if (id >= DSI::METADATA_TABLE_ID_COUNT) {
        ThrowInvalidMetadataTableId(id);
    }
    out_keys.clear();
    auto add = [&out_keys](std::initializer_list<uint16_t> columns) {
        for (uint16_t column : columns) {
            out_keys.push_back({column, 1});
        }
    };
    if (id == DSI::DSI_FOREIGN_KEYS_METADATA) {
        // Looked up without inserting: the restrictions go on to the source unchanged.
        if (restrictions.count(kForeignKeyTableRestriction) != 0) {
            add({4, 5, 6, 8});
        } else if (restrictions.count(kPrimaryKeyTableRestriction) != 0) {
            add({0, 1, 2, 8});
        }
        return;
    }
    const SortKeyRow& row = kSortKeys[id];
    for (uint8_t index = 0; index < row.count; ++index) {
        out_keys.push_back({row.columns[index], 1});
    }
}

void DSIExtSqlDataEngine::CreateTable(const SharedPtr<TableSpecification>&) {
    throw DSI::DSIException(orvex_wstring(u"FuncNotSupported"));
}

void DSIExtSqlDataEngine::DropTable(const orvex_wstring&, const orvex_wstring&, const orvex_wstring&) {
    throw DSI::DSIException(orvex_wstring(u"FuncNotSupported"));
}

bool DSIExtSqlDataEngine::DoesTableExist(const orvex_wstring& catalog, const orvex_wstring& schema,
                                         const orvex_wstring& table) {
    Support::ILogger* log = GetStatement()->GetLog();
    if (log != nullptr && log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance("Orvex::SQLEngine", "DSIExtSqlDataEngine", "DoesTableExist");
    }
    return !OpenTable(catalog, schema, table, 0).IsNull();
}

AttributeData* DSIExtSqlDataEngine::GetProperty(int32_t key) {
    auto found = m_properties.find(key);
    if (found == m_properties.end()) {
        DSIExtPropertySnapshot::ThrowUnknownProperty(key);
    }
    return found->second.get();
}

const DSIExtSqlDataEngine::PropertyMap& DSIExtSqlDataEngine::GetProperties() {
    return m_properties;
}

void DSIExtSqlDataEngine::SetProperty(int32_t key, AutoPtr<AttributeData> value) {
    if (value == nullptr) {
        ThrowSEInvalidArgument("DSIExtSqlDataEngine", __LINE__);
    }
    m_properties[key] = std::move(value);
    m_propertySnapshot.reset();
}

const std::shared_ptr<const DSIExtPropertySnapshot>& DSIExtSqlDataEngine::GetPropertySnapshot() {
    if (m_propertySnapshot == nullptr) {
        m_propertySnapshot = std::make_shared<const DSIExtPropertySnapshot>(GetProperties());
    }
    return m_propertySnapshot;
}

const AttributeData* DSIExtSqlDataEngine::ShareConnectionProperty(int32_t key, const AttributeData& current) {
    if (m_connectionPropertyCopies != nullptr) {
        for (const auto& [copiedKey, copy] : *m_connectionPropertyCopies) {
            if (copiedKey == key) {
                return SameAttributeValue(*copy, current) ? copy.get()
                                                          : CopyConnectionProperty(key, current, true);
            }
        }
    }
    return CopyConnectionProperty(key, current, false);
}

// Apart from the search, so that the search, which nearly every read ends in, pays for no more.
const AttributeData* DSIExtSqlDataEngine::CopyConnectionProperty(int32_t key, const AttributeData& current,
                                                                 bool changed) {
    if (changed || m_connectionPropertyCopies == nullptr) {
        m_connectionPropertyCopies = std::make_shared<ConnectionPropertyCopies>();
        m_connectionPropertyCopies->reserve(kConnectionPropertyCopyRoom);
    }
    // Added in place: the contexts holding the list never read it, and the copies already handed out
    // stay where they are when the list's entries move.
    m_connectionPropertyCopies->emplace_back(key, current.Clone());
    return m_connectionPropertyCopies->back().second.get();
}

SharedPtr<DSIExtProcedure> DSIExtSqlDataEngine::OpenProcedure(const orvex_wstring&, const orvex_wstring&,
                                                              const orvex_wstring&) {
    return nullptr;
}

bool DSIExtSqlDataEngine::EndsCatalogCall(const Support::ErrorException& error) const {
    return DSIExtSkippedObjects::EndsTheCall(error);
}

AutoPtr<DSIExtOperationHandlerFactory> DSIExtSqlDataEngine::CreateOperationHandlerFactory() {
    return AutoPtr<DSIExtOperationHandlerFactory>();
}

AutoPtr<DSIExtPassdownInformation> DSIExtSqlDataEngine::CreatePassdownInformation() {
    return AutoPtr<DSIExtPassdownInformation>(new DSIExtPassdownInformation());
}

AutoPtr<DSIExtCustomBehaviorProvider> DSIExtSqlDataEngine::CreateCustomBehaviorProvider() {
    return AutoPtr<DSIExtCustomBehaviorProvider>(new DSIExtCustomBehaviorProvider());
}

AutoPtr<DSI::IQueryExecutor> DSIExtSqlDataEngine::CreateQueryExecutor(AutoPtr<AEStatements> statements) {
    AutoPtr<DSIExtQueryExecutor> executor(
        new DSIExtQueryExecutor(std::move(statements), GetSharedContext(), GetStatement()->GetLog()));
    executor->CreateResults();
    return executor;
}

DSIExtDataEngineContext* DSIExtSqlDataEngine::GetContext() {
    if (m_context.IsNull()) {
        ThrowSEInvalidOperation("GetContext", "DSIExtSqlDataEngine", 226);
    }
    return m_context.Get();
}

SharedPtr<DSIExtDataEngineContext> DSIExtSqlDataEngine::GetSharedContext() {
    GetContext();
    return m_context;
}

}  // namespace Orvex::SQLEngine
