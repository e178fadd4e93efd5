// ETTableMaterializer: builds the node that reads one base table of the algebra tree: the table row by
// row, or, when the data engine offers indexes that the filters offered to the table can use, the rows
// that index seeks find.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IColumn;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AERelationalExpr;
class AETable;
class AEValueExpr;
class ETBookmarkSource;
class ETCacheInvalidationListener;
class ETIndex;
class ETMaterializer;
class ETRelationalExpr;
class ETScreeningPredicate;
class ETSeekConditionDataSource;
class ETSeekConditionGenerator;
class IIndexMetadata;
class IPushDownContainer;

// Made on the caller's stack for one table.
class ETTableMaterializer {
public:
    // An index that may serve the table's filters.
    struct IndexCandidate {
        IIndexMetadata* m_index;
        // Key columns, from the first, that indexable predicates matched.
        uint16_t m_matchedCount;
        // The filters the index's columns alone can decide, in filter order.
        std::vector<AEBooleanExpr*> m_checkableFilters;
        // The index holds every column the query needs.
        bool m_isCovering;
    };
    using PredicateSet = std::set<const AEIndexablePredicate*>;
    using RelationSet = std::set<AERelationalExpr*>;
    using NodeSet = std::set<ETRelationalExpr*>;

    // Null throws "InvalidArgument".
    explicit ETTableMaterializer(ETMaterializer* materializer);

    // Never null; the node is recorded on the table node before it is returned. The data source's
    // tables are read once: a table that is read more than once (below the second input of a
    // nested-loop join), or whose engine property asks for cached rows, keeps what it read.
    Support::AutoPtr<ETRelationalExpr> Materialize(AETable* table, IPushDownContainer* container);

    // The index path: a node that reads the table through the indexes the container's filters can
    // use, or null when none applies. The filters the node decides itself are marked pushed down.
    Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable* table, IPushDownContainer* container);

    // The indexes that can serve, best first.
    std::vector<IndexCandidate> GetIndexCandidates(AETable* table, bool coveringSuffices,
                                                   const std::vector<AEBooleanExpr*>& filters,
                                                   const AEIndexablePredicateList& predicates);
    // Whether the index can seek with the predicates; out_matched gets them in key order (emptied
    // when not). Predicates in used are taken only where no other fits.
    bool MatchIndexKey(AETable* table, IIndexMetadata* index, const AEIndexablePredicateList& predicates,
                       const PredicateSet& used, std::vector<AEIndexablePredicate*>& out_matched);
    AEIndexablePredicate* FindBestPredicate(const AEIndexablePredicateList& predicates,
                                            const PredicateSet& used, AETable* table, uint16_t column,
                                            int32_t kindMask);
    bool IsCoveringIndex(AETable* table, IIndexMetadata* index);
    std::vector<AEBooleanExpr*> GetCheckableFilters(AETable* table, IIndexMetadata* index,
                                                    const std::vector<AEBooleanExpr*>& filters);
    // The table column of the key column, by exact name; none throws "InvalidArgument".
    uint16_t GetTableColumnNumber(DSI::IColumn* keyColumn, AETable* table);

    // The matched predicates (key order, not empty) as a seek-condition generator.
    Support::AutoPtr<ETSeekConditionGenerator> CreateSeekConditionGenerator(
        AETable* table, IIndexMetadata* index, const std::vector<AEIndexablePredicate*>& matched);
    // A source for the value compared with the table's column, told of the outer rows it reads.
    Support::AutoPtr<ETSeekConditionDataSource> CreateSeekConditionDataSource(AETable* table, uint16_t column,
                                                                              AEValueExpr* value);
    // A relation without an execution node yet (a null node) throws "InvalidOperation".
    void RegisterCacheInvalidationListener(ETCacheInvalidationListener* listener, const NodeSet& nodes);
    // The residual filters (not empty), read from the index node, as one screening condition.
    Support::AutoPtr<ETScreeningPredicate> MaterializeScreeningPredicates(
        AETable* table, ETRelationalExpr* indexNode, const std::vector<AEBooleanExpr*>& residual);
    Support::AutoPtr<ETBookmarkSource> CreateIndexBookmarkSource(AETable* table,
                                                                 Support::AutoPtr<ETIndex> index,
                                                                 const std::vector<AEBooleanExpr*>& residual);

private:
    ETMaterializer* m_materializer;
};

}  // namespace Orvex::SQLEngine
