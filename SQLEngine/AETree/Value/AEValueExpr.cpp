#include "SQLEngine/AETree/Value/AEValueExpr.h"

#include <string>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAEValueExprUnit = "AETree\\Value\\AEValueExpr";

// An empty or NULL qualifier was not written and matches anything.
bool QualifierMatches(const orvex_wstring& given, const orvex_wstring& mine, bool caseSensitive) {
    return given.GetLength() == 0 || given.IsEqual(mine, caseSensitive);
}

}  // namespace

AEValueExpr::AEValueExpr() = default;

AEValueExpr::AEValueExpr(const AEValueExpr& other)
    : AENode(other),
      IColumn(other),
      m_metadata(other.m_metadata),
      m_containsParameter(other.m_containsParameter) {
    if (other.m_columnMetadata && *other.m_columnMetadata != other.GetDefaultColumnMetadata()) {
        m_columnMetadata.emplace(*other.m_columnMetadata);
    }
}

AEValueExpr::~AEValueExpr() = default;

const DSI::DSIColumnMetadata& AEValueExpr::GetDefaultColumnMetadata() const {
    static const DSI::DSIColumnMetadata defaults;
    return defaults;
}

const DSI::DSIColumnMetadata& AEValueExpr::GetConstantColumnMetadata() {
    static const DSI::DSIColumnMetadata defaults = [] {
        DSI::DSIColumnMetadata record;
        record.m_collatingCoercibility = 0;
        return record;
    }();
    return defaults;
}

void AEValueExpr::Release() noexcept {
    if (--m_refCount == 0) {
        delete this;
    }
}

bool AEValueExpr::IsValueExpr() const {
    return true;
}

const AEValueExpr* AEValueExpr::GetAsValueExpr() const {
    return this;
}

AEValueExpr* AEValueExpr::GetAsValueExpr() {
    return this;
}

bool AEValueExpr::IsBinaryValueExpr() const {
    return false;
}

bool AEValueExpr::IsUnaryValueExpr() const {
    return false;
}

bool AEValueExpr::UpdateMetadata(DSIExtDataEngineContext*) {
    return false;
}

const AEBinaryValueExpr* AEValueExpr::GetAsBinaryValueExpr() const {
    ThrowSEInvalidOperation("GetAsBinaryValueExpr", kAEValueExprUnit, __LINE__);
}

AEBinaryValueExpr* AEValueExpr::GetAsBinaryValueExpr() {
    ThrowSEInvalidOperation("GetAsBinaryValueExpr", kAEValueExprUnit, __LINE__);
}

const AEUnaryValueExpr* AEValueExpr::GetAsUnaryValueExpr() const {
    ThrowSEInvalidOperation("GetAsUnaryValueExpr", kAEValueExprUnit, __LINE__);
}

AEUnaryValueExpr* AEValueExpr::GetAsUnaryValueExpr() {
    ThrowSEInvalidOperation("GetAsUnaryValueExpr", kAEValueExprUnit, __LINE__);
}

const AEAggrFunction* AEValueExpr::GetAsAggrFunction() const {
    ThrowSEInvalidOperation("GetAsAggrFunction", kAEValueExprUnit, __LINE__);
}

AEAggrFunction* AEValueExpr::GetAsAggrFunction() {
    ThrowSEInvalidOperation("GetAsAggrFunction", kAEValueExprUnit, __LINE__);
}

const AEColumn* AEValueExpr::GetAsColumn() const {
    ThrowSEInvalidOperation("GetAsColumn", kAEValueExprUnit, __LINE__);
}

AEColumn* AEValueExpr::GetAsColumn() {
    ThrowSEInvalidOperation("GetAsColumn", kAEValueExprUnit, __LINE__);
}

const AECountStarAggrFunction* AEValueExpr::GetAsCountStarAggrFunction() const {
    ThrowSEInvalidOperation("GetAsCountStarAggrFunction", kAEValueExprUnit, __LINE__);
}

AECountStarAggrFunction* AEValueExpr::GetAsCountStarAggrFunction() {
    ThrowSEInvalidOperation("GetAsCountStarAggrFunction", kAEValueExprUnit, __LINE__);
}

const AEDefault* AEValueExpr::GetAsDefault() const {
    ThrowSEInvalidOperation("GetAsDefault", kAEValueExprUnit, __LINE__);
}

AEDefault* AEValueExpr::GetAsDefault() {
    ThrowSEInvalidOperation("GetAsDefault", kAEValueExprUnit, __LINE__);
}

const AELiteral* AEValueExpr::GetAsLiteral() const {
    ThrowSEInvalidOperation("GetAsLiteral", kAEValueExprUnit, __LINE__);
}

AELiteral* AEValueExpr::GetAsLiteral() {
    ThrowSEInvalidOperation("GetAsLiteral", kAEValueExprUnit, __LINE__);
}

const AEIntervalLiteral* AEValueExpr::GetAsIntervalLiteral() const {
    ThrowSEInvalidOperation("GetAsIntervalLiteral", kAEValueExprUnit, __LINE__);
}

AEIntervalLiteral* AEValueExpr::GetAsIntervalLiteral() {
    ThrowSEInvalidOperation("GetAsIntervalLiteral", kAEValueExprUnit, __LINE__);
}

const AEParameter* AEValueExpr::GetAsParameter() const {
    ThrowSEInvalidOperation("GetAsParameter", kAEValueExprUnit, __LINE__);
}

AEParameter* AEValueExpr::GetAsParameter() {
    ThrowSEInvalidOperation("GetAsParameter", kAEValueExprUnit, __LINE__);
}

const AEProxyColumn* AEValueExpr::GetAsProxyColumn() const {
    ThrowSEInvalidOperation("GetAsProxyColumn", kAEValueExprUnit, __LINE__);
}

AEProxyColumn* AEValueExpr::GetAsProxyColumn() {
    ThrowSEInvalidOperation("GetAsProxyColumn", kAEValueExprUnit, __LINE__);
}

const AESearchedCase* AEValueExpr::GetAsSearchedCase() const {
    ThrowSEInvalidOperation("GetAsSearchedCase", kAEValueExprUnit, __LINE__);
}

AESearchedCase* AEValueExpr::GetAsSearchedCase() {
    ThrowSEInvalidOperation("GetAsSearchedCase", kAEValueExprUnit, __LINE__);
}

const AESearchedWhenClause* AEValueExpr::GetAsSearchedWhenClause() const {
    ThrowSEInvalidOperation("GetAsSearchedWhenClause", kAEValueExprUnit, __LINE__);
}

AESearchedWhenClause* AEValueExpr::GetAsSearchedWhenClause() {
    ThrowSEInvalidOperation("GetAsSearchedWhenClause", kAEValueExprUnit, __LINE__);
}

const AESimpleCase* AEValueExpr::GetAsSimpleCase() const {
    ThrowSEInvalidOperation("GetAsSimpleCase", kAEValueExprUnit, __LINE__);
}

AESimpleCase* AEValueExpr::GetAsSimpleCase() {
    ThrowSEInvalidOperation("GetAsSimpleCase", kAEValueExprUnit, __LINE__);
}

const AESimpleWhenClause* AEValueExpr::GetAsSimpleWhenClause() const {
    ThrowSEInvalidOperation("GetAsSimpleWhenClause", kAEValueExprUnit, __LINE__);
}

AESimpleWhenClause* AEValueExpr::GetAsSimpleWhenClause() {
    ThrowSEInvalidOperation("GetAsSimpleWhenClause", kAEValueExprUnit, __LINE__);
}

const AEScalarFn* AEValueExpr::GetAsScalarFn() const {
    ThrowSEInvalidOperation("GetAsScalarFn", kAEValueExprUnit, __LINE__);
}

AEScalarFn* AEValueExpr::GetAsScalarFn() {
    ThrowSEInvalidOperation("GetAsScalarFn", kAEValueExprUnit, __LINE__);
}

uint32_t AEValueExpr::GetColumnSize() {
    const uint32_t length = ReadRecord().m_length;
    if (!m_metadata) {
        return length;
    }
    return static_cast<uint32_t>(m_metadata->GetColumnSize(length));
}

int32_t AEValueExpr::GetSearchable() {
    return ReadRecord().m_searchable;
}

void AEValueExpr::GetLabel(orvex_wstring& out_label) {
    out_label = ReadRecord().m_label;
}

void AEValueExpr::GetName(orvex_wstring& out_name) {
    out_name = ReadRecord().m_name;
}

const orvex_wstring& AEValueExpr::ReadName() {
    return ReadRecord().m_name;
}

void AEValueExpr::GetTableName(orvex_wstring& out_tableName) {
    out_tableName = ReadRecord().m_tableName;
}

void AEValueExpr::GetCatalogName(orvex_wstring& out_catalogName) {
    out_catalogName = ReadRecord().m_catalogName;
}

void AEValueExpr::GetSchemaName(orvex_wstring& out_schemaName) {
    out_schemaName = ReadRecord().m_schemaName;
}

Support::SqlTypeMetadata* AEValueExpr::GetMetadata() {
    if (!m_metadata) {
        ThrowSEInvalidOperation("GetMetadata", kAEValueExprUnit, __LINE__);
    }
    return &*m_metadata;
}

DSI::DSIColumnMetadata* AEValueExpr::GetColumnMetadata() {
    return &Record();
}

const DSI::DSIColumnMetadata& AEValueExpr::ReadColumnMetadata() {
    return *GetColumnMetadata();
}

int32_t AEValueExpr::GetUpdatable() {
    return ReadRecord().m_updatable;
}

void AEValueExpr::LogColumn(Support::ILogger* in_logger) {
    if (in_logger == nullptr || in_logger->GetLogLevel() < Support::LOG_TRACE) {
        return;
    }
    in_logger->LogFunctionEntrance("Orvex::SQLEngine", "AEValueExpr", "LogColumn");
    // Names come from data, so they are arguments of a fixed format, never the format itself.
    orvex_wstring name;
    GetName(name);
    const std::string nameLine = "\tName: " + name.GetAsEncodedString(Support::ENC_UTF8);
    in_logger->LogTrace("Orvex::DSI", "DSIColumn", "LogColumn", "%s", nameLine.c_str());
    const std::string typeLine =
        "\tType: " + GetMetadata()->GetTypeName().GetAsEncodedString(Support::ENC_UTF8);
    in_logger->LogTrace("Orvex::DSI", "DSIColumn", "LogColumn", "%s", typeLine.c_str());
}

bool AEValueExpr::IsAutoUnique() {
    return ReadRecord().m_isAutoUnique;
}

bool AEValueExpr::IsCaseSensitive() {
    return ReadRecord().m_isCaseSensitive;
}

int32_t AEValueExpr::IsNullable() {
    return ReadRecord().m_nullable;
}

bool AEValueExpr::IsUnnamed() {
    return ReadRecord().m_isUnnamed;
}

bool AEValueExpr::IsSortable() {
    return ReadRecord().m_isSortable;
}

int32_t AEValueExpr::GetCollatingCoercibility() {
    return ReadRecord().m_collatingCoercibility;
}

DSI::DSICollation* AEValueExpr::GetCollatingSequence() {
    return &Record().m_collation;
}

// The IColumn name operations are not const, but answering them changes nothing.
void AEValueExpr::GetQualifiedName(QualifiedColumnName& out_name) const {
    AEValueExpr* self = const_cast<AEValueExpr*>(this);
    self->GetCatalogName(out_name.m_catalogName);
    self->GetSchemaName(out_name.m_schemaName);
    self->GetTableName(out_name.m_tableName);
    self->GetName(out_name.m_columnName);
}

bool AEValueExpr::MatchesQualifiedName(const QualifiedColumnName& name, bool caseSensitive) const {
    QualifiedColumnName mine;
    GetQualifiedName(mine);
    if (mine.m_columnName.GetLength() == 0 || !name.m_columnName.IsEqual(mine.m_columnName, caseSensitive)) {
        return false;
    }
    return QualifierMatches(name.m_tableName, mine.m_tableName, caseSensitive) &&
           QualifierMatches(name.m_schemaName, mine.m_schemaName, caseSensitive) &&
           QualifierMatches(name.m_catalogName, mine.m_catalogName, caseSensitive);
}

void AEValueExpr::SetName(const orvex_wstring& name) {
    Record().m_name = name;
    Record().m_label = name;
    Record().m_isUnnamed = false;
}

void AEValueExpr::SetContainsParameter(bool containsParameter) {
    m_containsParameter = containsParameter;
    const uint64_t count = GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        AENode* child = GetChild(i);
        if (child == nullptr) {
            continue;
        }
        if (child->GetNodeType() == AE_NT_VALUE_LIST) {
            child->GetAsValueList()->SetContainsParameter(containsParameter);
        } else {
            child->GetAsValueExpr()->SetContainsParameter(containsParameter);
        }
    }
}

Support::SqlTypeMetadata& AEValueExpr::MakeMetadata(int16_t sqlType, bool isUnsigned) {
    return Support::SqlTypeMetadataFactory::GetInstance().EmplaceNewSqlTypeMetadata(m_metadata, sqlType,
                                                                                    isUnsigned, 0);
}

void AEValueExpr::SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> metadata) {
    if (metadata) {
        m_metadata.emplace(*metadata);
    } else {
        m_metadata.reset();
    }
}

}  // namespace Orvex::SQLEngine
