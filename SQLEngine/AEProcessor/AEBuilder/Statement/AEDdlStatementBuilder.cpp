#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEDdlStatementBuilder.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/DDL/PrimaryKeyConstraint.h"
#include "SQLEngine/DDL/UniqueConstraint.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/IColumnFactory.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

constexpr const char* kDdlUnit = "AEBuilder\\Statement\\AEDdlStatementBuilder";

// Connection properties: the ODBC information values for SQL_CREATE_TABLE, SQL_DDL_INDEX,
// SQL_DROP_TABLE and SQL_IDENTIFIER_CASE.
constexpr int32_t kDdlCreateTableProperty = 34;
constexpr int32_t kDdlIndexProperty = 44;
constexpr int32_t kDdlDropTableProperty = 52;
constexpr int32_t kDdlIdentifierCaseProperty = 57;
constexpr uint32_t kDdlCreateTableBit = 0x1;
constexpr uint32_t kDdlTableConstraintBit = 0x1000;
constexpr uint32_t kDdlCreateIndexBit = 0x1;
constexpr uint32_t kDdlDropIndexBit = 0x2;
constexpr uint32_t kDdlDropTableBit = 0x1;
constexpr uint16_t kDdlCaseSensitive = 3;

// The open mode of a table the statement changes.
constexpr int32_t kDdlOpenForModification = 1;

// ODBC nullability codes handed to the column factory.
constexpr int16_t kDdlNoNulls = 0;
constexpr int16_t kDdlNullable = 1;
constexpr int16_t kDdlNullableUnknown = 2;

bool IsDdlNull(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NULL;
}

bool IsDdlNonTerminal(const PSParseNode* node, PSNonTerminalType type) {
    return node->GetDataType() == PS_DT_NONTERMINAL && node->GetNonTerminalType() == type;
}

bool IsDdlFlag(const PSParseNode* node, PSFlagType flag) {
    return node->GetDataType() == PS_DT_FLAG && node->GetFlagValue() == flag;
}

orvex_wstring DdlText(const PSParseNode* node) {
    return IsDdlNull(node) ? orvex_wstring(u"") : node->GetStringValue();
}

void CheckDdlSupport(DSIExtDataEngineContext* context, int32_t property, uint32_t bit, SESqlErrorId error) {
    if ((context->GetConnectionProperty(property)->GetUInt32Value() & bit) == 0) {
        throw SESqlErrorException(SESqlError(error));
    }
}

// Type parameters reach the data source's DDL as text: only decimal numbers may pass.
bool IsDdlTypeParameter(const orvex_wstring& text) {
    const int32_t length = text.GetLength();
    if (length == 0) {
        return false;
    }
    const char16_t* digits = text.GetConstBuffer();
    for (int32_t i = 0; i < length; ++i) {
        if (digits[i] < u'0' || digits[i] > u'9') {
            return false;
        }
    }
    return true;
}

// The column constraint is absent, or wraps one flag: NULL or NOT NULL.
int16_t GetDdlNullability(const PSParseNode* constraint, int16_t unstated) {
    if (IsDdlNull(constraint)) {
        return unstated;
    }
    if (!IsDdlNonTerminal(constraint, PS_NT_COLUMN_CONSTRAINT_DEFINITION) ||
        constraint->GetChildCount() != 1) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    const PSParseNode* flag = constraint->GetChild(0);
    if (IsDdlFlag(flag, PS_FLAG_NULL)) {
        return kDdlNullable;
    }
    if (IsDdlFlag(flag, PS_FLAG_NOT_NULL)) {
        return kDdlNoNulls;
    }
    ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
}

struct DdlIntervalType {
    const char16_t* name;
    bool hasSeconds;
};

// By interval kind: the name as SQL writes it, which the data source's type information knows, and
// whether a fractional-seconds precision belongs to it.
constexpr DdlIntervalType kDdlIntervalTypes[] = {
    {u"INTERVAL YEAR", false},           {u"INTERVAL YEAR TO MONTH", false},
    {u"INTERVAL MONTH", false},          {u"INTERVAL DAY", false},
    {u"INTERVAL DAY TO HOUR", false},    {u"INTERVAL DAY TO MINUTE", false},
    {u"INTERVAL DAY TO SECOND", true},   {u"INTERVAL HOUR", false},
    {u"INTERVAL HOUR TO MINUTE", false}, {u"INTERVAL HOUR TO SECOND", true},
    {u"INTERVAL MINUTE", false},         {u"INTERVAL MINUTE TO SECOND", true},
    {u"INTERVAL SECOND", true},
};
static_assert(sizeof(kDdlIntervalTypes) / sizeof(kDdlIntervalTypes[0]) == 13, "one row per interval kind");

orvex_wstring GetDdlColumnName(DSI::IColumn* column) {
    orvex_wstring name;
    column->GetName(name);
    return name;
}

}  // namespace

void AEDdlStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    switch (node->GetNonTerminalType()) {
    case PS_NT_CREATE_INDEX_STATEMENT:
        BuildCreateIndex(node);
        return;
    case PS_NT_CREATE_TABLE_STATEMENT:
        BuildCreateTable(node);
        return;
    case PS_NT_DROP_INDEX_STATEMENT:
        BuildDropIndex(node);
        return;
    case PS_NT_DROP_TABLE_STATEMENT:
        BuildDropTable(node);
        return;
    default:
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
}

bool AEDdlStatementBuilder::IsCaseSensitive() {
    return GetDataEngine()
               ->GetContext()
               ->GetConnectionProperty(kDdlIdentifierCaseProperty)
               ->GetUInt16Value() == kDdlCaseSensitive;
}

AEDdlStatementBuilder::TableName AEDdlStatementBuilder::ReadTableName(PSParseNode* tableName) {
    if (!IsDdlNonTerminal(tableName, PS_NT_TABLE_NAME) || tableName->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    TableName name;
    PSParseNode* qualifier = tableName->GetChild(0);
    if (!IsDdlNull(qualifier)) {
        name.catalog = DdlText(qualifier->GetChild(0));
        name.schema = DdlText(qualifier->GetChild(1));
    } else {
        name.catalog = orvex_wstring(u"");
        name.schema = orvex_wstring(u"");
    }
    AEUtils::CheckCatalogAndSchemaSupport(GetDataEngine()->GetContext(), name.catalog, name.schema, true);
    name.table = DdlText(tableName->GetChild(1));
    return name;
}

void AEDdlStatementBuilder::BuildCreateTable(PSNonTerminalParseNode* node) {
    DSIExtDataEngineContext* context = GetDataEngine()->GetContext();
    CheckDdlSupport(context, kDdlCreateTableProperty, kDdlCreateTableBit,
                    SESqlErrorId::CreateTableNotSupported);
    AEUtils::CheckDataEngineWritable(context, orvex_wstring(u"CREATE"));
    if (node->GetChildCount() != 3 || IsDdlNull(node->GetChild(0))) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    const TableName name = ReadTableName(node->GetChild(0));
    if (GetDataEngine()->DoesTableExist(name.catalog, name.schema, name.table)) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::TableOrViewAlreadyExists), {name.table});
    }
    const bool isCaseSensitive = IsCaseSensitive();
    IColumnFactory& factory = *context->GetCustomBehaviorProvider()->GetColumnFactory();
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    std::vector<DSI::IColumn*> built;
    PSParseNode* definitions = node->GetChild(1);
    const uint64_t definitionCount = definitions->GetChildCount();
    for (uint64_t i = 0; i < definitionCount; ++i) {
        AutoPtr<DSI::IColumn> column = BuildColumnDefinition(name, definitions->GetChild(i), factory);
        const orvex_wstring columnName = GetDdlColumnName(column.get());
        for (DSI::IColumn* earlier : built) {
            if (GetDdlColumnName(earlier).IsEqual(columnName, isCaseSensitive)) {
                throw SESqlErrorException(SESqlError(SESqlErrorId::NonUniqueColRef), {columnName});
            }
        }
        built.push_back(column.get());
        columns->AddColumn(std::move(column));
    }
    std::vector<AutoPtr<TableConstraint>> constraints;
    PSParseNode* constraintList = node->GetChild(2);
    if (!IsDdlNull(constraintList)) {
        CheckDdlSupport(context, kDdlCreateTableProperty, kDdlTableConstraintBit,
                        SESqlErrorId::TableConstraintNotSupported);
        const uint64_t constraintCount = constraintList->GetChildCount();
        for (uint64_t i = 0; i < constraintCount; ++i) {
            constraints.push_back(BuildTableConstraint(constraintList->GetChild(i), built, isCaseSensitive));
        }
    }
    Support::SharedPtr<TableSpecification> specification(new TableSpecification(
        name.catalog, name.schema, name.table, constraints, AutoPtr<DSI::IColumns>(columns.release())));
    m_result.reset(new AECreateTable(std::move(specification)));
}

// A NOT NULL the user wrote on an interval column is kept; without a constraint an interval column is
// nullable. An interval type is named as SQL writes it, and gets a fractional-seconds precision only
// when it ends in SECOND, as the column factory expects.
AutoPtr<DSI::IColumn> AEDdlStatementBuilder::BuildColumnDefinition(const TableName& name,
                                                                   PSParseNode* definition,
                                                                   IColumnFactory& factory) {
    if (definition->GetChildCount() != 3 || IsDdlNull(definition->GetChild(1))) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    const orvex_wstring columnName = DdlText(definition->GetChild(0));
    PSParseNode* dataType = definition->GetChild(1);
    PSParseNode* typeNode = dataType->GetChild(0);
    orvex_wstring typeName;
    std::vector<orvex_wstring> parameters;
    int16_t nullability = kDdlNullableUnknown;
    if (typeNode->GetDataType() == PS_DT_INTERVAL_DATATYPE) {
        const auto* interval = static_cast<const PSIntervalDataTypeParseNode*>(typeNode);
        const int32_t kind = interval->GetIntervalDataType();
        if (kind < 0 || static_cast<size_t>(kind) >= std::size(kDdlIntervalTypes)) {
            ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
        }
        typeName = orvex_wstring(kDdlIntervalTypes[kind].name);
        parameters.push_back(
            Support::NumberConverter::ConvertInt32ToWString(interval->GetLeadingPrecision()));
        if (kDdlIntervalTypes[kind].hasSeconds) {
            parameters.push_back(
                Support::NumberConverter::ConvertInt32ToWString(interval->GetFractionalPrecision()));
        }
        nullability = GetDdlNullability(definition->GetChild(2), kDdlNullable);
    } else {
        typeName = DdlText(typeNode);
        if (dataType->GetChildCount() > 1 && !IsDdlNull(dataType->GetChild(1))) {
            PSParseNode* attributes = dataType->GetChild(1);
            const uint64_t count = attributes->GetChildCount();
            for (uint64_t i = 0; i < count; ++i) {
                parameters.push_back(DdlText(attributes->GetChild(i)));
                if (!IsDdlTypeParameter(parameters.back())) {
                    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidNumberTypeParameters),
                                              {typeName});
                }
            }
        }
        nullability = GetDdlNullability(definition->GetChild(2), kDdlNullableUnknown);
    }
    return factory.CreateColumn(name.catalog, name.schema, name.table, columnName, typeName, parameters,
                                nullability);
}

AutoPtr<TableConstraint> AEDdlStatementBuilder::BuildTableConstraint(
    PSParseNode* constraint, const std::vector<DSI::IColumn*>& columns, bool isCaseSensitive) {
    if (constraint->GetChildCount() != 2 || IsDdlNull(constraint->GetChild(1))) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    PSParseNode* names = constraint->GetChild(1);
    const uint64_t count = names->GetChildCount();
    std::vector<uint16_t> positions;
    positions.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* nameNode = names->GetChild(i);
        if (IsDdlNull(nameNode)) {
            ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
        }
        const orvex_wstring& requested = nameNode->GetStringValue();
        uint16_t position = 0;
        while (position < columns.size() &&
               !GetDdlColumnName(columns[position]).IsEqual(requested, isCaseSensitive)) {
            ++position;
        }
        // A name matching no column must not quietly key the table on its first column.
        if (position == columns.size()) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::ColumnNotFound), {requested});
        }
        positions.push_back(position);
    }
    PSParseNode* kind = constraint->GetChild(0);
    if (IsDdlFlag(kind, PS_FLAG_UNIQUE)) {
        return AutoPtr<TableConstraint>(new UniqueConstraint(std::move(positions)));
    }
    if (IsDdlFlag(kind, PS_FLAG_PRIMARY_KEY)) {
        return AutoPtr<TableConstraint>(new PrimaryKeyConstraint(std::move(positions)));
    }
    ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
}

void AEDdlStatementBuilder::BuildCreateIndex(PSNonTerminalParseNode* node) {
    DSIExtDataEngineContext* context = GetDataEngine()->GetContext();
    CheckDdlSupport(context, kDdlIndexProperty, kDdlCreateIndexBit, SESqlErrorId::CreateIndexNotSupported);
    AEUtils::CheckDataEngineWritable(context, orvex_wstring(u"CREATE"));
    if (node->GetChildCount() != 5 || IsDdlNull(node->GetChild(2)) || IsDdlNull(node->GetChild(3)) ||
        IsDdlNull(node->GetChild(4))) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    bool isUnique = false;
    if (IsDdlFlag(node->GetChild(0), PS_FLAG_UNIQUE)) {
        isUnique = true;
    } else if (!IsDdlNull(node->GetChild(0))) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    const orvex_wstring qualifier = DdlText(node->GetChild(1));
    const orvex_wstring indexName = DdlText(node->GetChild(2));
    const TableName name = ReadTableName(node->GetChild(3));
    Support::SharedPtr<DSIExtResultSet> table = OpenTableToModify(name);
    PSParseNode* entries = node->GetChild(4);
    if (!IsDdlNonTerminal(entries, PS_NT_ORDER_COLUMN_LIST)) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    const bool isCaseSensitive = IsCaseSensitive();
    DSI::IColumns* tableColumns = table->GetSelectColumns();
    const uint16_t tableColumnCount = tableColumns != nullptr ? tableColumns->GetColumnCount() : 0;
    DSIExtIndexColumnList indexColumns;
    const uint64_t entryCount = entries->GetChildCount();
    for (uint64_t i = 0; i < entryCount; ++i) {
        PSParseNode* entry = entries->GetChild(i);
        if (entry->GetChildCount() != 2 || IsDdlNull(entry->GetChild(0))) {
            ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
        }
        const orvex_wstring& requested = entry->GetChild(0)->GetStringValue();
        DSI::IColumn* column = nullptr;
        for (uint16_t c = 0; c < tableColumnCount && column == nullptr; ++c) {
            if (GetDdlColumnName(tableColumns->GetColumn(c)).IsEqual(requested, isCaseSensitive)) {
                column = tableColumns->GetColumn(c);
            }
        }
        if (column == nullptr) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::ColumnNotFound), {requested});
        }
        for (const AutoPtr<DSIExtIndexColumn>& taken : indexColumns) {
            if (GetDdlColumnName(taken.get()).IsEqual(requested, isCaseSensitive)) {
                throw SESqlErrorException(SESqlError(SESqlErrorId::NonUniqueColRef),
                                          {GetDdlColumnName(taken.get())});
            }
        }
        PSParseNode* order = entry->GetChild(1);
        int32_t sortOrder = INDEX_SORT_NOT_GIVEN;
        if (IsDdlFlag(order, PS_FLAG_ASC)) {
            sortOrder = INDEX_SORT_ASCENDING;
        } else if (IsDdlFlag(order, PS_FLAG_DESC)) {
            sortOrder = INDEX_SORT_DESCENDING;
        } else if (!IsDdlNull(order)) {
            ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
        }
        indexColumns.push_back(AutoPtr<DSIExtIndexColumn>(new DSIExtIndexColumn(column, sortOrder)));
    }
    m_result.reset(
        new AECreateIndex(indexName, std::move(indexColumns), qualifier, isUnique ? 1 : 0, std::move(table)));
}

Support::SharedPtr<DSIExtResultSet> AEDdlStatementBuilder::OpenTableToModify(const TableName& name) {
    DSIExtSqlDataEngine* engine = GetDataEngine();
    Support::SharedPtr<DSIExtResultSet> table;
    if (engine->DoesTableExist(name.catalog, name.schema, name.table)) {
        table = engine->OpenTable(name.catalog, name.schema, name.table, kDdlOpenForModification);
    }
    if (!table) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::TableOrViewNotFound), {name.table});
    }
    return table;
}

void AEDdlStatementBuilder::BuildDropTable(PSNonTerminalParseNode* node) {
    DSIExtDataEngineContext* context = GetDataEngine()->GetContext();
    CheckDdlSupport(context, kDdlDropTableProperty, kDdlDropTableBit, SESqlErrorId::DropTableNotSupported);
    AEUtils::CheckDataEngineWritable(context, orvex_wstring(u"DROP"));
    if (node->GetChildCount() != 1 || IsDdlNull(node->GetChild(0))) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    const TableName name = ReadTableName(node->GetChild(0));
    if (!GetDataEngine()->DoesTableExist(name.catalog, name.schema, name.table)) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::TableOrViewNotFound), {name.table});
    }
    m_result.reset(new AEDropTable(name.catalog, name.schema, name.table));
}

void AEDdlStatementBuilder::BuildDropIndex(PSNonTerminalParseNode* node) {
    DSIExtDataEngineContext* context = GetDataEngine()->GetContext();
    CheckDdlSupport(context, kDdlIndexProperty, kDdlDropIndexBit, SESqlErrorId::DropIndexNotSupported);
    AEUtils::CheckDataEngineWritable(context, orvex_wstring(u"DROP"));
    if (node->GetChildCount() != 2 || IsDdlNull(node->GetChild(0)) || IsDdlNull(node->GetChild(1))) {
        ThrowSEInvalidParseTree(kDdlUnit, __LINE__);
    }
    const orvex_wstring indexName = DdlText(node->GetChild(0));
    const TableName name = ReadTableName(node->GetChild(1));
    Support::SharedPtr<DSIExtResultSet> table = OpenTableToModify(name);
    m_result.reset(new AEDropIndex(indexName, std::move(table)));
}

}  // namespace Orvex::SQLEngine
