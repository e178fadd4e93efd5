#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

#include <set>

#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERenamedColumn.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAENamedRelationalExprUnit = "AETree\\Relational\\AENamedRelationalExpr";

bool AENamedRelationalExprIsGiven(const orvex_wstring& part) {
    return part.GetLength() > 0;
}

// Orders names so that the set finds a name given twice under the statement's case rule.
struct NameOrder {
    bool caseSensitive;
    bool operator()(const orvex_wstring& left, const orvex_wstring& right) const {
        return caseSensitive ? left < right
                             : Support::orvex_wstring::CaseInsensitiveComparator()(left, right);
    }
};

}  // namespace

AENamedRelationalExpr::AENamedRelationalExpr() = default;

AENamedRelationalExpr::AENamedRelationalExpr(const AENamedRelationalExpr& other)
    : AERelationalExpr(other),
      m_correlationName(other.m_correlationName),
      m_overrideNames(other.m_overrideNames) {}

AENamedRelationalExpr::~AENamedRelationalExpr() = default;

DSI::IColumn* AENamedRelationalExpr::GetColumn(uint16_t index) {
    if (m_columnOverrides.empty()) {
        return GetSourceColumn(index);
    }
    if (index >= m_columnOverrides.size()) {
        ThrowSEInvalidArgument(kAENamedRelationalExprUnit, __LINE__);
    }
    return m_columnOverrides[index].get();
}

bool AENamedRelationalExpr::IsNamedRelationalExpr() const {
    return true;
}

const AENamedRelationalExpr* AENamedRelationalExpr::GetAsNamedRelationalExpr() const {
    return this;
}

AENamedRelationalExpr* AENamedRelationalExpr::GetAsNamedRelationalExpr() {
    return this;
}

bool AENamedRelationalExpr::FindQColumn(const QualifiedColumnName& name, bool caseSensitive,
                                        AEColumnInfo& out_info) {
    if (!AENamedRelationalExprIsGiven(name.m_columnName)) {
        ThrowSEInvalidArgument(kAENamedRelationalExprUnit, __LINE__);
    }
    const bool qualified = AENamedRelationalExprIsGiven(name.m_tableName);
    if (qualified && !MatchesQualifier(name, caseSensitive)) {
        return false;
    }
    uint16_t index = 0;
    if (FindColumn(name.m_columnName, index, caseSensitive)) {
        out_info.m_namedRelation = this;
        out_info.m_columnNumber = index;
        return true;
    }
    if (qualified) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::ColumnNotFound),
                                  {AEUtils::GetQualifiedColumnName(name)});
    }
    return false;
}

void AENamedRelationalExpr::SetCorrelationName(const orvex_wstring& name) {
    m_correlationName = name;
}

void AENamedRelationalExpr::GetQualifiedName(QualifiedTableName& out_name) {
    GetCatalogName(out_name.m_catalogName);
    GetSchemaName(out_name.m_schemaName);
    GetTableName(out_name.m_tableName);
}

bool AENamedRelationalExpr::MatchesQualifier(const QualifiedColumnNameView& name, bool caseSensitive) {
    if (!AENamedRelationalExprIsGiven(name.m_tableName)) {
        ThrowSEInvalidArgument(kAENamedRelationalExprUnit, __LINE__);
    }
    QualifiedTableName mine;
    GetQualifiedName(mine);
    if (!name.m_tableName.IsEqual(mine.m_tableName, caseSensitive)) {
        return false;
    }
    if (AENamedRelationalExprIsGiven(name.m_schemaName) &&
        !name.m_schemaName.IsEqual(mine.m_schemaName, caseSensitive)) {
        return false;
    }
    return !AENamedRelationalExprIsGiven(name.m_catalogName) ||
           name.m_catalogName.IsEqual(mine.m_catalogName, caseSensitive);
}

void AENamedRelationalExpr::OverrideColumnNames(const std::vector<orvex_wstring>& names, bool caseSensitive) {
    if (m_correlationName.IsNull() || !m_overrideNames.empty()) {
        ThrowSEInvalidOperation("OverrideColumnNames", kAENamedRelationalExprUnit, __LINE__);
    }
    const uint16_t count = GetColumnCount();
    if (names.size() != count) {
        throw SESqlErrorException(
            SESqlError(SESqlErrorId::CorrelationSpecInvalidNumColumns),
            {m_correlationName, Support::NumberConverter::ConvertUInt16ToWString(count),
             Support::NumberConverter::ConvertUInt16ToWString(static_cast<uint16_t>(names.size()))});
    }
    std::set<orvex_wstring, NameOrder> seen(NameOrder{caseSensitive});
    for (const orvex_wstring& name : names) {
        if (!seen.insert(name).second) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::CorrelationSpecNonUniqueColumns),
                                      {m_correlationName, name});
        }
    }
    m_overrideNames = names;
    try {
        BuildColumnOverrides();
    } catch (...) {
        m_overrideNames.clear();
        m_columnOverrides.clear();
        throw;
    }
}

void AENamedRelationalExpr::ReapplyColumnNames() {
    if (!m_overrideNames.empty()) {
        BuildColumnOverrides();
    }
}

void AENamedRelationalExpr::BuildColumnOverrides() {
    std::vector<Support::AutoPtr<AERenamedColumn>> overrides;
    overrides.reserve(m_overrideNames.size());
    for (size_t i = 0; i < m_overrideNames.size(); ++i) {
        overrides.emplace_back(
            new AERenamedColumn(GetSourceColumn(static_cast<uint16_t>(i)), m_overrideNames[i]));
    }
    m_columnOverrides = std::move(overrides);
}

}  // namespace Orvex::SQLEngine
