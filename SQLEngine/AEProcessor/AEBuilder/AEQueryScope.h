// AEQueryScope: the name-resolution context of one query block while it is built: which relation a
// column name denotes (here or in an enclosing block), what the block aggregates, and which clause is
// being built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SQLEngine/AEProcessor/AEBuilder/AEClauseKind.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQuerySpecInfo.h"
#include "SQLEngine/AEProcessor/AEBuilder/AETableSymbols.h"
#include "SQLEngine/AETree/Relational/AESortSpec.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AEBinaryRelationalExpr;
class AENamedRelationalExpr;
class AEProxyColumn;
class AEValueExpr;
class DSIExtDataEngineContext;
class DSIExtSqlDataEngine;
class PSParseNode;
struct AEColumnInfo;

using AESortSpecList = std::vector<AESortSpec>;

// Lives exactly as long as the build of its block; algebra nodes keep its address only as an identity.
// Used by the one thread that builds the statement.
class AEQueryScope {
public:
    // The outermost block of a statement. Names compare exactly when the connection reports
    // case-sensitive identifiers (property 57 is 3); equal GROUP BY items merge when engine property 5
    // is "Y". The engine must have a context (its Prepare made one).
    explicit AEQueryScope(DSIExtSqlDataEngine* dataEngine);
    // A block nested in parent: same engine, case rule and merge rule; everything else starts afresh.
    explicit AEQueryScope(AEQueryScope* parent);
    ~AEQueryScope();

    AEQueryScope(const AEQueryScope&) = delete;
    AEQueryScope& operator=(const AEQueryScope&) = delete;

    DSIExtSqlDataEngine* GetDataEngine() const { return m_dataEngine; }
    DSIExtDataEngineContext* GetContext() const { return m_context; }
    AEQueryScope* GetParent() const { return m_parent; }
    bool IsOutermostScope() const { return m_parent == nullptr; }

    // The mode the table-name builder opens tables with: 1 for a data-modification target, else 0.
    int32_t GetOpenType() const { return m_openType; }
    void SetOpenType(int32_t openType) { m_openType = openType; }
    int32_t GetCurrentClause() const { return m_currentClause; }
    void SetCurrentClause(int32_t clause) { m_currentClause = clause; }
    // No parent throws "InvalidOperation" ("GetParentClause").
    int32_t GetParentClause() const;
    // The join whose ON condition is being built (not owned), or null, with the position among the
    // block's relations of the first one its operands added: they are added one after another, so its
    // ON condition sees that one and every later one, and a lookup need not walk the join.
    void SetCurrentJoin(AEBinaryRelationalExpr* join, std::size_t firstRelation) {
        m_currentJoin = join;
        m_currentJoinFirstRelation = firstRelation;
    }
    AEBinaryRelationalExpr* GetCurrentJoin() const { return m_currentJoin; }
    bool IsCaseSensitive() const { return m_tableSymbols.IsCaseSensitive(); }
    // Raised while operands of an operator or arguments of a scalar function are built.
    bool IsInExpressionOperand() const { return m_isInExpressionOperand; }
    void SetInExpressionOperand(bool isInOperand) { m_isInExpressionOperand = isInOperand; }
    // A column used in this block (or one nested in it) resolved in an enclosing block.
    bool HasOuterReference() const { return m_hasOuterReference; }
    // Clearing a set flag throws SELogicErrorException.
    void SetHasOuterReference(bool hasOuterReference);
    bool IsSetOperation() const { return m_isSetOperation; }
    void SetIsSetOperation(bool isSetOperation) { m_isSetOperation = isSetOperation; }

    // Whether an aggregate function node was built under this block, whoever registers it later: a
    // select list without one needs no walk for the mix of aggregates and plain columns.
    bool HasBuiltAggregate() const { return m_hasBuiltAggregate; }
    void NoteAggregateBuilt() { m_hasBuiltAggregate = true; }

    // Forwarded to the query specification info.
    bool HasAggregates() const { return m_querySpecInfo.HasAggregates(); }
    bool HasGroupingExprs() const { return m_querySpecInfo.HasGroupingExprs(); }
    AEValueList* GetAggrList() const { return m_querySpecInfo.GetAggrList(); }
    Support::AutoPtr<AEValueList> TakeAggrList() { return m_querySpecInfo.TakeAggrList(); }
    uint16_t GetSelectColumnCount() const { return m_querySpecInfo.GetSelectColumnCount(); }
    void SetSelectColumnCount(uint16_t count) { m_querySpecInfo.SetSelectColumnCount(count); }
    bool IsDistinct() const { return m_querySpecInfo.IsDistinct(); }
    void SetDistinct(bool isDistinct) { m_querySpecInfo.SetDistinct(isDistinct); }
    bool HasOrderBy() const { return m_querySpecInfo.HasOrderBy(); }
    void SetHasOrderBy(bool hasOrderBy) { m_querySpecInfo.SetHasOrderBy(hasOrderBy); }
    bool IsProjectionNeeded() const { return m_querySpecInfo.IsProjectionNeeded(); }
    void SetProjectionNeeded() { m_querySpecInfo.SetProjectionNeeded(); }

    // Registers a FROM-clause relation (not owned); the table symbols' errors pass through.
    void AddTable(AENamedRelationalExpr* relation);
    const AETableSymbols& GetTableSymbols() const { return m_tableSymbols; }

    // Finds the name here or in an enclosing block, filling out_info (its scope is where it was found).
    // False when nothing resolves it.
    bool FindQColumn(const QualifiedColumnNameView& name, AEColumnInfo& out_info);
    // As FindQColumn, but an unresolved name is SQL error 105 (unqualified) or 106 (qualified), and an
    // outer reference marks every scope from this one up to (not including) the one that has it.
    void ResolveQColumn(const QualifiedColumnNameView& name, AEColumnInfo& out_info);
    // Whether a lookup that failed here may go on in the parent. A block nested in a GROUP BY may not
    // look outward at all: SQL error 25.
    bool CanSearchParentScope() const;
    // Every column of every relation of the block, in FROM order ("InvalidArgument" when it has none).
    AEColumnIterator GetColumnIterator() const;
    // The columns of the one relation of this block the qualifier (catalog, schema and table parts of
    // the name) denotes; none is SQL error 40 naming the qualifier. The parent is not searched.
    AEColumnIterator GetColumnIterator(const QualifiedColumnName& qualifier) const;

    // A new proxy column for the grouping expression, or null when it merged with an equal one.
    Support::SharedPtr<AEProxyColumn> AddGroupingExpr(Support::SharedPtr<AEValueExpr> expression);
    // A new proxy column for the aggregate (or the equal one registered before), under the current
    // clause.
    Support::SharedPtr<AEProxyColumn> AddAggregate(Support::SharedPtr<AEValueExpr> aggregate);
    // Whether a registered grouping expression equals the expression; hands nothing out.
    bool IsGroupingExpr(const AEValueExpr& expression) const;
    // A new proxy column for the registered grouping expression equal to the expression, or null.
    Support::SharedPtr<AEProxyColumn> FindGroupingExpr(const AEValueExpr& expression);
    // The proxies handed out for this block (owned by the tree): the query specification builder
    // points each at the block's aggregate node.
    const std::vector<AEProxyColumn*>& GetProxyColumns() const { return m_proxyColumns; }

    // Columns of this block used by subqueries of its select list while the block did not aggregate;
    // they are checked once the select list is complete.
    void AddPendingOuterReference(AEValueExpr* expression) { m_pendingOuterReferences.push_back(expression); }
    const std::vector<AEValueExpr*>& GetPendingOuterReferences() const { return m_pendingOuterReferences; }

    // "EXPR_" and the block's counter (from 1), which then advances.
    Support::orvex_wstring GenerateExprName();

    // The ORDER BY list (a parse node, not owned) waiting for the block's select list. Null throws
    // "InvalidArgument".
    void SetSortSpecListNode(PSParseNode* node);
    PSParseNode* GetSortSpecListNode() const { return m_sortSpecListNode; }
    // Takes the built ORDER BY keys: null throws "InvalidArgument", a second set "InvalidOperation"
    // ("SetSortSpec").
    void SetSortSpec(Support::AutoPtr<AESortSpecList> sortSpec);
    // Hands the keys over; none held throws "InvalidOperation" ("TakeSortSpec").
    Support::AutoPtr<AESortSpecList> TakeSortSpec();
    const AESortSpecList* GetSortSpec() const { return m_sortSpec.get(); }

private:
    // A new proxy column of this block for the registered expression, listed among its proxies.
    Support::SharedPtr<AEProxyColumn> MakeProxyColumn(Support::SharedPtr<AEValueExpr> expression,
                                                      uint16_t index);

    DSIExtSqlDataEngine* m_dataEngine;
    DSIExtDataEngineContext* m_context;
    AEQueryScope* m_parent;
    int32_t m_openType = 0;
    AEBinaryRelationalExpr* m_currentJoin = nullptr;
    std::size_t m_currentJoinFirstRelation = 0;
    int32_t m_currentClause = AE_CLAUSE_FROM;
    AETableSymbols m_tableSymbols;
    AEQuerySpecInfo m_querySpecInfo;
    PSParseNode* m_sortSpecListNode = nullptr;
    Support::AutoPtr<AESortSpecList> m_sortSpec;
    bool m_isSetOperation = false;
    std::vector<AEProxyColumn*> m_proxyColumns;
    std::vector<AEValueExpr*> m_pendingOuterReferences;
    uint16_t m_exprNameCounter = 1;
    bool m_hasOuterReference = false;
    bool m_isInExpressionOperand = false;
    bool m_hasBuiltAggregate = false;
    bool m_mergeGroupingExprs;
};

}  // namespace Orvex::SQLEngine
