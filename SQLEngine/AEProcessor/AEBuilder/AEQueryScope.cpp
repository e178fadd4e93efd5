#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"

#include <array>
#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SharedPtr;

namespace {

constexpr size_t kQueryScopeLastingExprNames = 64;
constexpr size_t kQueryScopeProxyRoom = 8;

// EXPR_ and the number, written out in place: the name is one text, not a prefix, a number and their
// sum.
orvex_wstring MakeQueryScopeExprName(uint16_t number) {
    char16_t name[16] = u"EXPR_";
    int32_t length = 5;
    char16_t digits[5];
    int32_t count = 0;
    for (; count == 0 || number != 0; number /= 10) {
        digits[count++] = static_cast<char16_t>(u'0' + number % 10);
    }
    while (count > 0) {
        name[length++] = digits[--count];
    }
    return orvex_wstring(name, length);
}

constexpr const char* kQueryScopeUnit = "AEBuilder\\AEQueryScope";
constexpr int32_t kMergeGroupingExprsProperty = 5;

DSIExtDataEngineContext* RequireScopeContext(DSIExtSqlDataEngine* dataEngine) {
    if (dataEngine == nullptr) {
        ThrowSEInvalidArgument(kQueryScopeUnit, __LINE__);
    }
    return dataEngine->GetContext();
}

bool MergesGroupingExprs(DSIExtDataEngineContext* context) {
    return context->IsEngineSwitchOn(kMergeGroupingExprsProperty);
}

}  // namespace

AEQueryScope::AEQueryScope(DSIExtSqlDataEngine* dataEngine)
    : m_dataEngine(dataEngine),
      m_context(RequireScopeContext(dataEngine)),
      m_parent(nullptr),
      m_tableSymbols(m_context->AreIdentifiersCaseSensitive()),
      m_mergeGroupingExprs(MergesGroupingExprs(m_context)) {}

AEQueryScope::AEQueryScope(AEQueryScope* parent)
    : m_dataEngine(parent == nullptr ? nullptr : parent->m_dataEngine),
      m_context(parent == nullptr ? nullptr : parent->m_context),
      m_parent(parent),
      m_tableSymbols(parent == nullptr ? false : parent->IsCaseSensitive()),
      m_mergeGroupingExprs(parent == nullptr ? false : parent->m_mergeGroupingExprs) {
    if (parent == nullptr) {
        ThrowSEInvalidArgument(kQueryScopeUnit, __LINE__);
    }
}

AEQueryScope::~AEQueryScope() = default;

int32_t AEQueryScope::GetParentClause() const {
    if (m_parent == nullptr) {
        ThrowSEInvalidOperation("GetParentClause", kQueryScopeUnit, __LINE__);
    }
    return m_parent->m_currentClause;
}

void AEQueryScope::SetHasOuterReference(bool hasOuterReference) {
    if (m_hasOuterReference && !hasOuterReference) {
        ThrowSELogicError(kQueryScopeUnit, __LINE__);
    }
    m_hasOuterReference = hasOuterReference;
}

void AEQueryScope::AddTable(AENamedRelationalExpr* relation) {
    m_tableSymbols.Add(relation);
}

bool AEQueryScope::FindQColumn(const QualifiedColumnNameView& name, AEColumnInfo& out_info) {
    bool found = false;
    if (m_currentClause != AE_CLAUSE_FROM) {
        found = m_tableSymbols.FindQColumn(name, out_info);
    } else if (m_currentJoin != nullptr) {
        // Both operands are searched, so a name that each of them has is ambiguous here as anywhere
        // else, instead of silently binding to the left one.
        const std::size_t count = m_tableSymbols.GetRelationCount();
        found = m_tableSymbols.FindQColumnAmong(m_currentJoinFirstRelation,
                                                count - m_currentJoinFirstRelation, name, out_info);
    }
    if (found) {
        out_info.m_queryScope = this;
        return true;
    }
    return CanSearchParentScope() && m_parent->FindQColumn(name, out_info);
}

void AEQueryScope::ResolveQColumn(const QualifiedColumnNameView& name, AEColumnInfo& out_info) {
    if (!FindQColumn(name, out_info)) {
        const SESqlErrorId id = name.m_tableName.GetLength() == 0 ? SESqlErrorId::ColumnNotFound
                                                                  : SESqlErrorId::MultiPartColNameNotBound;
        throw SESqlErrorException(SESqlError(id), {AEUtils::GetQualifiedColumnName(name)});
    }
    for (AEQueryScope* scope = this; scope != out_info.m_queryScope; scope = scope->m_parent) {
        scope->SetHasOuterReference(true);
    }
    out_info.m_isOuterReference = out_info.m_queryScope != this;
}

// A GROUP BY item of a nested block may still name an enclosing block's column: the grouping list then
// refuses it as not row-based, which says more than a column that does not exist.
bool AEQueryScope::CanSearchParentScope() const {
    if (m_parent == nullptr) {
        return false;
    }
    if (m_parent->m_currentClause == AE_CLAUSE_GROUP_BY) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::AggrFnAndSubQueryInGroupBy));
    }
    return true;
}

AEColumnIterator AEQueryScope::GetColumnIterator() const {
    AENamedRelationalExpr* const* relations = m_tableSymbols.GetRelations();
    return AEColumnIterator(relations, relations + m_tableSymbols.GetRelationCount());
}

AEColumnIterator AEQueryScope::GetColumnIterator(const QualifiedColumnName& qualifier) const {
    AENamedRelationalExpr* const* relations = m_tableSymbols.GetRelations();
    AENamedRelationalExpr* const* end = relations + m_tableSymbols.GetRelationCount();
    AENamedRelationalExpr* const* match = end;
    uint32_t matches = 0;
    for (AENamedRelationalExpr* const* it = relations; it != end; ++it) {
        if ((*it)->MatchesQualifier(qualifier, IsCaseSensitive())) {
            match = it;
            ++matches;
        }
    }
    if (matches > 1) {
        ThrowSELogicError(kQueryScopeUnit, __LINE__);
    }
    if (matches == 0) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidColumnPrefix),
                                  {AEUtils::GetQualifiedTableName(qualifier)});
    }
    return AEColumnIterator(match, match + 1);
}

SharedPtr<AEProxyColumn> AEQueryScope::AddGroupingExpr(SharedPtr<AEValueExpr> expression) {
    uint16_t index = 0;
    SharedPtr<AEValueExpr> registered;
    if (m_mergeGroupingExprs && m_querySpecInfo.FindGroupingExpr(*expression, index, registered)) {
        return nullptr;
    }
    index = m_querySpecInfo.AddGroupingExpr(expression);
    return MakeProxyColumn(std::move(expression), index);
}

SharedPtr<AEProxyColumn> AEQueryScope::AddAggregate(SharedPtr<AEValueExpr> aggregate) {
    SharedPtr<AEValueExpr> registered;
    const uint16_t index = m_querySpecInfo.AddAggregate(std::move(aggregate), m_currentClause, registered);
    return MakeProxyColumn(std::move(registered), index);
}

bool AEQueryScope::IsGroupingExpr(const AEValueExpr& expression) const {
    uint16_t index = 0;
    SharedPtr<AEValueExpr> registered;
    return m_querySpecInfo.FindGroupingExpr(expression, index, registered);
}

SharedPtr<AEProxyColumn> AEQueryScope::FindGroupingExpr(const AEValueExpr& expression) {
    uint16_t index = 0;
    SharedPtr<AEValueExpr> registered;
    if (!m_querySpecInfo.FindGroupingExpr(expression, index, registered)) {
        return nullptr;
    }
    return MakeProxyColumn(std::move(registered), index);
}

// Room for a few at the first: a grouping block hands out a proxy per grouping item and per aggregate
// where it is named, and a list grown one by one would be an allocation at each of the first steps.
SharedPtr<AEProxyColumn> AEQueryScope::MakeProxyColumn(SharedPtr<AEValueExpr> expression, uint16_t index) {
    SharedPtr<AEProxyColumn> proxy(new AEProxyColumn(std::move(expression), this, nullptr, index));
    if (m_proxyColumns.capacity() == 0) {
        m_proxyColumns.reserve(kQueryScopeProxyRoom);
    }
    m_proxyColumns.push_back(proxy.Get());
    return proxy;
}

orvex_wstring AEQueryScope::GenerateExprName() {
    const uint16_t number = m_exprNameCounter++;
    // A block's first names are made once per process, as lasting texts: a select list names each
    // unnamed column, and a name made afresh is an allocation, and counted in every record it enters.
    static const std::array<orvex_wstring, kQueryScopeLastingExprNames> s_names = [] {
        std::array<orvex_wstring, kQueryScopeLastingExprNames> names;
        for (uint16_t i = 0; i < names.size(); ++i) {
            names[i] = MakeQueryScopeExprName(i);
            names[i].MakeLasting();
        }
        return names;
    }();
    return number < s_names.size() ? s_names[number] : MakeQueryScopeExprName(number);
}

void AEQueryScope::SetSortSpecListNode(PSParseNode* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kQueryScopeUnit, __LINE__);
    }
    m_sortSpecListNode = node;
}

void AEQueryScope::SetSortSpec(Support::AutoPtr<AESortSpecList> sortSpec) {
    if (sortSpec == nullptr) {
        ThrowSEInvalidArgument(kQueryScopeUnit, __LINE__);
    }
    if (m_sortSpec != nullptr) {
        ThrowSEInvalidOperation("SetSortSpec", kQueryScopeUnit, __LINE__);
    }
    m_sortSpec = std::move(sortSpec);
}

Support::AutoPtr<AESortSpecList> AEQueryScope::TakeSortSpec() {
    if (m_sortSpec == nullptr) {
        ThrowSEInvalidOperation("TakeSortSpec", kQueryScopeUnit, __LINE__);
    }
    return std::move(m_sortSpec);
}

}  // namespace Orvex::SQLEngine
