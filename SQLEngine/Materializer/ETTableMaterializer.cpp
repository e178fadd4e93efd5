#include "SQLEngine/Materializer/ETTableMaterializer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "DSI/ColumnsView.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtIndex.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/ETree/Relational/ETBookmarkSourceIntersection.h"
#include "SQLEngine/ETree/Relational/ETIndex.h"
#include "SQLEngine/ETree/Relational/ETIndexBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETSortedBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"
#include "SQLEngine/Materializer/IPushDownContainer.h"
#include "SQLEngine/Materializer/IPushDownFilter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kTableMaterializerUnit = "Materializer\\ETTableMaterializer";

// Engine properties: the NULL-as-empty rule; read base tables through a row-caching node; try the
// index path; let an index that holds every needed column serve without a seek.
constexpr int32_t kTableNullAsEmptyProperty = 0;
constexpr int32_t kCachedTableProperty = 2;
constexpr int32_t kTableIndexProperty = 9;
constexpr int32_t kCoveringIndexProperty = 10;

// The relations other than the table whose columns an expression reads, whether each already has
// its execution node, and the nodes those columns read: a column that an indexed join input took
// over reads that input, which a probe moves while the relation's own node stays where the copy
// left it. Relations the expression holds itself (a subquery's) are not counted: they are built with
// it.
struct TableOuterReferences {
    ETTableMaterializer::RelationSet relations;
    ETTableMaterializer::NodeSet readNodes;
    bool isEveryRelationBuilt = true;
};

TableOuterReferences CollectTableOuterReferences(const AETable* table, const AENode* expression) {
    std::vector<const AENode*> pending{expression};
    std::set<const AENode*> inner;
    // Each relation read, with the node a column of it reads when that is not the relation's own.
    std::vector<std::pair<AERelationalExpr*, ETRelationalExpr*>> read;
    while (!pending.empty()) {
        const AENode* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        if (node->IsRelationalExpr()) {
            inner.insert(node);
        }
        if (const auto* column = dynamic_cast<const AEColumn*>(node)) {
            read.emplace_back(column->GetNamedRelationalExpr(), column->GetSourceRelation());
        } else if (const auto* proxy = dynamic_cast<const AEProxyColumn*>(node)) {
            read.emplace_back(dynamic_cast<AERelationalExpr*>(proxy->GetRelationalExpr()), nullptr);
        }
        for (uint64_t child = 0; child < node->GetNumChildren(); ++child) {
            pending.push_back(node->GetChild(child));
        }
    }
    TableOuterReferences found;
    for (const auto& [relation, source] : read) {
        if (relation == nullptr || relation == static_cast<const AERelationalExpr*>(table) ||
            inner.count(relation) != 0) {
            continue;
        }
        found.relations.insert(relation);
        found.readNodes.insert(source != nullptr ? source : relation->GetETRelationalExpr());
        if (relation->GetETRelationalExpr() == nullptr) {
            found.isEveryRelationBuilt = false;
        }
    }
    return found;
}

// The table's columns a filter reads by plain column nodes.
std::set<uint16_t> CollectTableColumns(const AETable* table, const AENode* expression) {
    std::set<uint16_t> columns;
    std::vector<const AENode*> pending{expression};
    while (!pending.empty()) {
        const AENode* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        if (const auto* column = dynamic_cast<const AEColumn*>(node)) {
            if (static_cast<const AERelationalExpr*>(column->GetNamedRelationalExpr()) == table) {
                columns.insert(column->GetColumnNum());
            }
        }
        for (uint64_t child = 0; child < node->GetNumChildren(); ++child) {
            pending.push_back(node->GetChild(child));
        }
    }
    return columns;
}

std::set<uint16_t> IndexedTableColumns(IIndexMetadata* index) {
    std::set<uint16_t> columns;
    for (const std::pair<uint16_t, uint16_t>& entry : index->GetColumnMap()) {
        columns.insert(entry.first);
    }
    return columns;
}

// Whether candidate a is to be tried before b.
bool IsBetterIndexCandidate(const ETTableMaterializer::IndexCandidate& a,
                            const ETTableMaterializer::IndexCandidate& b) {
    if (a.m_index == b.m_index) {
        return false;
    }
    if (a.m_index->IsPreferred() != b.m_index->IsPreferred()) {
        return a.m_index->IsPreferred();
    }
    if (a.m_matchedCount != b.m_matchedCount) {
        return a.m_matchedCount > b.m_matchedCount;
    }
    if (a.m_index->SupportsBookmarks() != b.m_index->SupportsBookmarks()) {
        return a.m_index->SupportsBookmarks();
    }
    if (a.m_isCovering != b.m_isCovering) {
        return a.m_isCovering;
    }
    return a.m_checkableFilters.size() > b.m_checkableFilters.size();
}

bool IsRangeOrNotNullKind(int32_t kind) {
    return kind == AE_PREDICATE_RANGE || kind == AE_PREDICATE_NOT_NULL_TEST;
}

// What one index path call decided, torn down on every way out: the filters the index access
// decides are marked pushed down, and the relations they read are reported to the container.
class IndexSelectionState {
public:
    IndexSelectionState(AETable* table, IPushDownContainer* container)
        : m_table(table), m_container(container) {
        for (IPushDownFilter* filter : container->GetFilters()) {
            AEBooleanExpr* condition = filter->GetCondition();
            if (filter->IsPushedDown() || condition == nullptr ||
                !CollectTableOuterReferences(table, condition).isEveryRelationBuilt) {
                continue;
            }
            m_filters.push_back(condition);
            m_filterMap[condition] = filter;
        }
        AEIndexUtilities::ExtractIndexablePredicates(table, m_filters, m_predicates);
        for (const Support::AutoPtr<AEIndexablePredicate>& predicate : m_predicates) {
            for (AEBooleanExpr* comparison : predicate->GetComparisons()) {
                m_comparisonMap[comparison] = predicate.get();
            }
        }
    }
    ~IndexSelectionState() {
        // Reached only when the index access was built: a throw leaves every filter to the node above.
        if (!m_isBuilt) {
            return;
        }
        for (AEBooleanExpr* handled : m_handled) {
            m_filterMap[handled]->SetPushedDown();
            for (AERelationalExpr* relation : CollectTableOuterReferences(m_table, handled).relations) {
                m_container->AddReferencedRelation(relation);
            }
        }
    }
    IndexSelectionState(const IndexSelectionState&) = delete;
    IndexSelectionState& operator=(const IndexSelectionState&) = delete;

    const std::vector<AEBooleanExpr*>& GetFilters() const { return m_filters; }
    const AEIndexablePredicateList& GetPredicates() const { return m_predicates; }
    const ETTableMaterializer::PredicateSet& GetUsed() const { return m_used; }
    void SetBuilt() { m_isBuilt = true; }

    void MarkPredicatesUsed(const std::vector<AEIndexablePredicate*>& predicates) {
        for (AEIndexablePredicate* predicate : predicates) {
            m_used.insert(predicate);
            MarkFiltersHandled(predicate->GetComparisons());
        }
    }
    void MarkFiltersHandled(const std::vector<AEBooleanExpr*>& filters) {
        for (AEBooleanExpr* filter : filters) {
            m_handled.insert(filter);
            auto found = m_comparisonMap.find(filter);
            if (found == m_comparisonMap.end()) {
                continue;
            }
            const AEIndexablePredicate* predicate = found->second;
            const std::vector<AEBooleanExpr*>& comparisons = predicate->GetComparisons();
            const bool isAllHandled =
                std::all_of(comparisons.begin(), comparisons.end(),
                            [this](AEBooleanExpr* c) { return m_handled.count(c) != 0; });
            if (isAllHandled) {
                m_used.insert(predicate);
            }
        }
    }

private:
    AETable* m_table;
    IPushDownContainer* m_container;
    std::vector<AEBooleanExpr*> m_filters;
    std::set<AEBooleanExpr*> m_handled;
    std::map<AEBooleanExpr*, IPushDownFilter*> m_filterMap;
    std::map<AEBooleanExpr*, const AEIndexablePredicate*> m_comparisonMap;
    AEIndexablePredicateList m_predicates;
    ETTableMaterializer::PredicateSet m_used;
    bool m_isBuilt = false;
};

}  // namespace

ETTableMaterializer::ETTableMaterializer(ETMaterializer* materializer) : m_materializer(materializer) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kTableMaterializerUnit, __LINE__);
    }
}

Support::AutoPtr<ETRelationalExpr> ETTableMaterializer::Materialize(AETable* table,
                                                                    IPushDownContainer* container) {
    DSIExtExecutorContext* executor = m_materializer->GetExecutorContext();
    DSIExtDataEngineContext* context = executor->GetDataEngineContext();
    const bool cacheRows = context->IsEngineSwitchOn(kCachedTableProperty);
    const bool tryIndex = context->IsEngineSwitchOn(kTableIndexProperty);

    Support::AutoPtr<ETRelationalExpr> result;
    if (!cacheRows && tryIndex) {
        result = MaterializeTable(table, container);
    }
    if (result == nullptr) {
        result.reset(new ETTable(table->GetTable(), table->IsOuterJoinOperand()));
        if (cacheRows || ETPushDownContainer::IsRescanned(container)) {
            // The data engine's tables cannot rewind: a second pass would find no rows. The cache keeps
            // the columns the statement reads of the first; over it, the subquery node answers the null
            // row of an outer join, which the cache does not know.
            result.reset(new ETRelationalCache(std::move(result),
                                               ETMaterializerUtils::GetAllColumnsView(table),
                                               executor->GetCancelFlag(), true));
            if (table->IsOuterJoinOperand()) {
                result.reset(new ETSubQuery(std::move(result), false, true, false));
            }
        }
    }
    table->SetETRelationalExpr(result.get());
    return result;
}

Support::AutoPtr<ETRelationalExpr> ETTableMaterializer::MaterializeTable(AETable* table,
                                                                         IPushDownContainer* container) {
    if (container == nullptr || table->GetTable()->GetIndexMetadataList() == nullptr ||
        table->GetTable()->GetIndexMetadataList()->GetIndexCount() == 0) {
        return nullptr;
    }
    IndexSelectionState state(table, container);
    DSIExtExecutorContext* executor = m_materializer->GetExecutorContext();
    const bool coveringSuffices = executor->GetDataEngineContext()->IsEngineSwitchOn(kCoveringIndexProperty);
    std::vector<IndexCandidate> candidates =
        GetIndexCandidates(table, coveringSuffices, state.GetFilters(), state.GetPredicates());
    if (candidates.empty()) {
        return nullptr;
    }
    Support::SharedPtr<DSIExtResultSet> tableObject = table->GetTable();
    const bool isOuter = table->IsOuterJoinOperand();
    Support::AutoPtr<ETBookmarkSource> accumulated;
    for (size_t at = 0; at < candidates.size(); ++at) {
        IndexCandidate& candidate = candidates[at];
        if (accumulated && !candidate.m_index->SupportsBookmarks()) {
            continue;
        }
        std::vector<AEIndexablePredicate*> matched;
        MatchIndexKey(table, candidate.m_index, state.GetPredicates(), state.GetUsed(), matched);
        // An index without bookmarks is covering (no other is a candidate) and cannot join the
        // intersection: it answers alone or not at all.
        if (!accumulated && candidate.m_isCovering &&
            (matched.empty() || !candidate.m_index->SupportsBookmarks())) {
            Support::AutoPtr<ETSeekConditionGenerator> generator;
            if (!matched.empty()) {
                generator = CreateSeekConditionGenerator(table, candidate.m_index, matched);
            }
            Support::AutoPtr<ETIndex> index(
                new ETIndex(tableObject, tableObject->OpenIndex(candidate.m_index, false, false),
                            std::move(generator), isOuter));
            state.MarkPredicatesUsed(matched);
            state.SetBuilt();
            return Support::AutoPtr<ETRelationalExpr>(index.release());
        }
        if (matched.empty() || std::all_of(matched.begin(), matched.end(), [&state](AEIndexablePredicate* p) {
                return state.GetUsed().count(p) != 0;
            })) {
            continue;
        }
        Support::AutoPtr<ETSeekConditionGenerator> generator =
            CreateSeekConditionGenerator(table, candidate.m_index, matched);
        Support::AutoPtr<ETIndex> index(new ETIndex(
            tableObject, tableObject->OpenIndex(candidate.m_index, candidate.m_index->IsPreferred(), true),
            std::move(generator), false));
        std::set<AEBooleanExpr*> sought;
        for (AEIndexablePredicate* predicate : matched) {
            sought.insert(predicate->GetComparisons().begin(), predicate->GetComparisons().end());
        }
        std::vector<AEBooleanExpr*> residual;
        for (AEBooleanExpr* filter : candidate.m_checkableFilters) {
            if (sought.count(filter) == 0) {
                residual.push_back(filter);
            }
        }
        Support::AutoPtr<ETBookmarkSource> source =
            CreateIndexBookmarkSource(table, std::move(index), residual);
        state.MarkPredicatesUsed(matched);
        state.MarkFiltersHandled(residual);
        if (!accumulated) {
            accumulated = std::move(source);
        } else {
            accumulated.reset(new ETBookmarkSourceIntersection(std::move(source), std::move(accumulated),
                                                               executor->GetCancelFlag()));
        }
    }
    if (!accumulated) {
        ThrowSEInvalidOperation("MaterializeTable", kTableMaterializerUnit, __LINE__);
    }
    state.SetBuilt();
    return Support::AutoPtr<ETRelationalExpr>(
        new ETIndexedTable(tableObject, std::move(accumulated), isOuter));
}

std::vector<ETTableMaterializer::IndexCandidate> ETTableMaterializer::GetIndexCandidates(
    AETable* table, bool coveringSuffices, const std::vector<AEBooleanExpr*>& filters,
    const AEIndexablePredicateList& predicates) {
    std::vector<IndexCandidate> candidates;
    IIndexMetadataList* list = table->GetTable()->GetIndexMetadataList();
    const PredicateSet none;
    for (uint64_t position = 0; list != nullptr && position < list->GetIndexCount(); ++position) {
        IIndexMetadata* index = list->GetIndex(position);
        if (!index->IsUsable()) {
            continue;
        }
        const bool isCovering = IsCoveringIndex(table, index);
        if (!isCovering && !index->SupportsBookmarks()) {
            continue;
        }
        std::vector<AEIndexablePredicate*> matched;
        if (!MatchIndexKey(table, index, predicates, none, matched) && !(isCovering && coveringSuffices)) {
            continue;
        }
        if (matched.size() > index->GetIndexColumns().size()) {
            ThrowSEInvalidArgument(kTableMaterializerUnit, __LINE__);
        }
        candidates.push_back(IndexCandidate{index, static_cast<uint16_t>(matched.size()),
                                            GetCheckableFilters(table, index, filters), isCovering});
    }
    std::stable_sort(candidates.begin(), candidates.end(), IsBetterIndexCandidate);
    return candidates;
}

bool ETTableMaterializer::MatchIndexKey(AETable* table, IIndexMetadata* index,
                                        const AEIndexablePredicateList& predicates, const PredicateSet& used,
                                        std::vector<AEIndexablePredicate*>& out_matched) {
    out_matched.clear();
    const SQLEngine::DSIExtIndexColumnList& keyColumns = index->GetIndexColumns();
    const uint16_t keyCount = static_cast<uint16_t>(keyColumns.size());
    for (uint16_t key = 0; key < keyCount; ++key) {
        const uint16_t column = GetTableColumnNumber(keyColumns[key].get(), table);
        int32_t mask = AE_PREDICATE_EQUALITY;
        if (index->CanSeekNull(key)) {
            mask |= AE_PREDICATE_NULL_TEST;
        }
        // A range or not-null seek leaves the key columns after it without values, which only an index
        // taking partial keys accepts.
        const bool allowsPartialKey = index->SupportsPartialKeySeek();
        if (allowsPartialKey && index->IsColumnConditionSupported(DSIEXT_CONDITION_RANGE, key)) {
            mask |= AE_PREDICATE_RANGE;
        }
        if (allowsPartialKey && index->IsColumnConditionSupported(DSIEXT_CONDITION_NOT_NULL, key)) {
            mask |= AE_PREDICATE_NOT_NULL_TEST;
        }
        AEIndexablePredicate* best = FindBestPredicate(predicates, used, table, column, mask);
        if (best == nullptr) {
            if (key == 0 || !index->SupportsPartialKeySeek()) {
                out_matched.clear();
                return false;
            }
            return true;
        }
        out_matched.push_back(best);
        if (IsRangeOrNotNullKind(best->GetPredicateKind())) {
            return true;
        }
    }
    return true;
}

AEIndexablePredicate* ETTableMaterializer::FindBestPredicate(const AEIndexablePredicateList& predicates,
                                                             const PredicateSet& used, AETable* table,
                                                             uint16_t column, int32_t kindMask) {
    AEIndexablePredicate* best = nullptr;
    for (const Support::AutoPtr<AEIndexablePredicate>& owned : predicates) {
        AEIndexablePredicate* predicate = owned.get();
        const int32_t kind = predicate->GetPredicateKind();
        if ((kind & kindMask) == 0 || predicate->GetRelation() != static_cast<AERelationalExpr*>(table) ||
            predicate->GetColumn() != column) {
            continue;
        }
        if (kind == AE_PREDICATE_RANGE && (kindMask & AE_PREDICATE_NOT_NULL_TEST) == 0) {
            // A bound the column cannot hold turns the range into a not-null seek, which this key
            // column does not take.
            const Support::SqlTypeMetadata& columnType = *table->GetColumn(column)->GetMetadata();
            const AERangePredicate* range = predicate->GetAsRangePredicate();
            bool mayExceed = true;
            for (const AERangeBound* bound : {range->GetLowerBound(), range->GetUpperBound()}) {
                if (bound != nullptr &&
                    !Support::SqlTypeMetadata::MayExceed(*bound->m_value->GetMetadata(), columnType)) {
                    mayExceed = false;
                }
            }
            if (mayExceed) {
                continue;
            }
        }
        if (best == nullptr) {
            best = predicate;
            continue;
        }
        const bool isUsed = used.count(predicate) != 0;
        const bool isBestUsed = used.count(best) != 0;
        if (isUsed != isBestUsed) {
            if (!isUsed) {
                best = predicate;
            }
            continue;
        }
        const bool isWide = IsRangeOrNotNullKind(kind);
        const bool isBestWide = IsRangeOrNotNullKind(best->GetPredicateKind());
        if (isWide != isBestWide) {
            if (isWide) {
                best = predicate;
            }
            continue;
        }
        if (std::less<const AEIndexablePredicate*>()(predicate, best)) {
            best = predicate;
        }
    }
    return best;
}

bool ETTableMaterializer::IsCoveringIndex(AETable* table, IIndexMetadata* index) {
    DSIExtResultSet* tableObject = table->GetTable().Get();
    const std::set<uint16_t> held = IndexedTableColumns(index);
    const uint16_t count = tableObject->GetSelectColumns()->GetColumnCount();
    for (uint16_t column = 0; column < count; ++column) {
        if (tableObject->GetDataNeeded(column) && held.count(column) == 0) {
            return false;
        }
    }
    return true;
}

std::vector<AEBooleanExpr*> ETTableMaterializer::GetCheckableFilters(
    AETable* table, IIndexMetadata* index, const std::vector<AEBooleanExpr*>& filters) {
    const std::set<uint16_t> held = IndexedTableColumns(index);
    std::vector<AEBooleanExpr*> checkable;
    for (AEBooleanExpr* filter : filters) {
        const std::set<uint16_t> read = CollectTableColumns(table, filter);
        if (!read.empty() && std::includes(held.begin(), held.end(), read.begin(), read.end())) {
            checkable.push_back(filter);
        }
    }
    return checkable;
}

uint16_t ETTableMaterializer::GetTableColumnNumber(DSI::IColumn* keyColumn, AETable* table) {
    DSI::IColumns* columns = table->GetTable()->GetSelectColumns();
    const Support::orvex_wstring& name = keyColumn->ReadName();
    for (uint16_t column = 0; column < columns->GetColumnCount(); ++column) {
        if (columns->GetColumn(column)->ReadName() == name) {
            return column;
        }
    }
    ThrowSEInvalidArgument(kTableMaterializerUnit, __LINE__);
}

Support::AutoPtr<ETSeekConditionGenerator> ETTableMaterializer::CreateSeekConditionGenerator(
    AETable* table, IIndexMetadata* index, const std::vector<AEIndexablePredicate*>& matched) {
    if (matched.empty()) {
        ThrowSEInvalidArgument(kTableMaterializerUnit, __LINE__);
    }
    ETSeekSourceList sources;
    for (AEIndexablePredicate* predicate : matched) {
        switch (predicate->GetPredicateKind()) {
        case AE_PREDICATE_EQUALITY:
            sources.push_back(CreateSeekConditionDataSource(table, predicate->GetColumn(),
                                                            predicate->GetAsEqualityPredicate()->GetValue()));
            break;
        case AE_PREDICATE_NULL_TEST:
            sources.emplace_back();
            break;
        case AE_PREDICATE_RANGE: {
            const AERangePredicate* range = predicate->GetAsRangePredicate();
            auto boundOf = [&](const AERangeBound* bound, DSIExtRangeBoundType& out_type) {
                out_type = bound == nullptr
                               ? DSIEXT_BOUND_UNBOUNDED
                               : (bound->m_isInclusive ? DSIEXT_BOUND_INCLUSIVE : DSIEXT_BOUND_EXCLUSIVE);
                return bound == nullptr
                           ? Support::AutoPtr<ETSeekConditionDataSource>()
                           : CreateSeekConditionDataSource(table, predicate->GetColumn(), bound->m_value);
            };
            DSIExtRangeBoundType lowerType = DSIEXT_BOUND_UNBOUNDED;
            DSIExtRangeBoundType upperType = DSIEXT_BOUND_UNBOUNDED;
            Support::AutoPtr<ETSeekConditionDataSource> lower = boundOf(range->GetLowerBound(), lowerType);
            Support::AutoPtr<ETSeekConditionDataSource> upper = boundOf(range->GetUpperBound(), upperType);
            return Support::AutoPtr<ETSeekConditionGenerator>(new ETSeekConditionGenerator(
                index, std::move(sources), lowerType, std::move(lower), upperType, std::move(upper)));
        }
        case AE_PREDICATE_NOT_NULL_TEST:
            return Support::AutoPtr<ETSeekConditionGenerator>(
                new ETSeekConditionGenerator(index, std::move(sources), DSIEXT_CONDITION_NOT_NULL));
        default:
            ThrowSEInvalidOperation("CreateSeekConditionGenerator", kTableMaterializerUnit, __LINE__);
        }
    }
    return Support::AutoPtr<ETSeekConditionGenerator>(
        new ETSeekConditionGenerator(index, std::move(sources), DSIEXT_CONDITION_NONE));
}

Support::AutoPtr<ETSeekConditionDataSource> ETTableMaterializer::CreateSeekConditionDataSource(
    AETable* table, uint16_t column, AEValueExpr* value) {
    Support::SharedPtr<ETValueExpr> operand = m_materializer->MaterializeValueExpr(value);
    DSIExtExecutorContext* executor = m_materializer->GetExecutorContext();
    const Support::SqlTypeMetadata* columnType = table->GetColumn(column)->GetMetadata();
    const Support::SqlTypeMetadata* valueType = value->GetMetadata();
    const bool nullAsEmpty = executor->GetDataEngineContext()->IsEngineSwitchOn(kTableNullAsEmptyProperty);
    Support::AutoPtr<ETSeekConditionDataSource> source;
    if (ETMaterializerUtils::IsSameType(*columnType, *valueType)) {
        source.reset(new ETConversionlessSeekConditionDataSource(std::move(operand), valueType, nullAsEmpty));
    } else {
        source.reset(new ETConvertingSeekConditionDataSource(std::move(operand), value, columnType,
                                                             executor->GetWarningListener(), nullAsEmpty));
    }
    RegisterCacheInvalidationListener(source.get(), CollectTableOuterReferences(table, value).readNodes);
    return source;
}

void ETTableMaterializer::RegisterCacheInvalidationListener(ETCacheInvalidationListener* listener,
                                                            const NodeSet& nodes) {
    for (ETRelationalExpr* node : nodes) {
        if (node == nullptr) {
            ThrowSEInvalidOperation("RegisterCacheInvalidationListener", kTableMaterializerUnit, __LINE__);
        }
        node->RegisterCacheInvalidationListener(listener);
    }
}

Support::AutoPtr<ETScreeningPredicate> ETTableMaterializer::MaterializeScreeningPredicates(
    AETable* table, ETRelationalExpr* indexNode, const std::vector<AEBooleanExpr*>& residual) {
    if (residual.empty()) {
        ThrowSEInvalidArgument(kTableMaterializerUnit, __LINE__);
    }
    DSIExtExecutorContext* executor = m_materializer->GetExecutorContext();
    NodeSet outer;
    Support::AutoPtr<ETBooleanExpr> combined;
    for (AEBooleanExpr* filter : residual) {
        Support::AutoPtr<AEBooleanExpr> clone = ETMaterializerUtils::CloneBooleanExpr(filter);
        std::vector<AENode*> pending{clone.get()};
        while (!pending.empty()) {
            AENode* node = pending.back();
            pending.pop_back();
            if (node == nullptr) {
                continue;
            }
            if (auto* column = dynamic_cast<AEColumn*>(node)) {
                if (static_cast<AERelationalExpr*>(column->GetNamedRelationalExpr()) == table) {
                    // Read from the index entry, before the table row is fetched.
                    column->SetSourceRelation(indexNode);
                }
            } else if (auto* proxy = dynamic_cast<AEProxyColumn*>(node)) {
                if (proxy->GetRelationalExpr() ==
                    static_cast<AEQueryOperation*>(static_cast<AERelationalExpr*>(table))) {
                    ThrowSEInvalidOperation("MaterializeScreeningPredicates", kTableMaterializerUnit,
                                            __LINE__);
                }
            }
            for (uint64_t child = 0; child < node->GetNumChildren(); ++child) {
                pending.push_back(node->GetChild(child));
            }
        }
        const NodeSet read = CollectTableOuterReferences(table, clone.get()).readNodes;
        outer.insert(read.begin(), read.end());
        Support::AutoPtr<ETBooleanExpr> materialized = m_materializer->MaterializeBooleanExpr(clone.get());
        ETMaterializerUtils::RetainCondition(executor, std::move(clone));
        combined =
            combined
                ? Support::AutoPtr<ETBooleanExpr>(new ETAnd(std::move(materialized), std::move(combined)))
                : std::move(materialized);
    }
    Support::AutoPtr<ETScreeningPredicate> screening(new ETScreeningPredicate(std::move(combined)));
    RegisterCacheInvalidationListener(screening.get(), outer);
    return screening;
}

Support::AutoPtr<ETBookmarkSource> ETTableMaterializer::CreateIndexBookmarkSource(
    AETable* table, Support::AutoPtr<ETIndex> index, const std::vector<AEBooleanExpr*>& residual) {
    DSIExtIndex* opened = index->GetIndex();
    const bool keepsOrder =
        opened->GetIndexMetadata()->IsOrderedByBookmark() && opened->IsOrderedByBookmark();
    const bool needsSort = opened->GetBookmarkComparator()->PrefersSortedBookmarks() && !keepsOrder;
    Support::AutoPtr<ETScreeningPredicate> screening;
    if (!residual.empty()) {
        screening = MaterializeScreeningPredicates(table, index.get(), residual);
    }
    Support::AutoPtr<ETBookmarkSource> source(
        new ETIndexBookmarkSource(std::move(index), std::move(screening), false));
    if (needsSort) {
        source.reset(new ETSortedBookmarkSource(std::move(source),
                                                m_materializer->GetExecutorContext()->GetCancelFlag()));
    }
    return source;
}

}  // namespace Orvex::SQLEngine
