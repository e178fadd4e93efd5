// SQLizerBase: writes the algebra tree of one statement as one line of text in a server's SQL dialect;
// a generic base whose operations a server's own generator replaces where its dialect differs.
#pragma once

#include <cstdint>
#include <string>

#include "Driver/SQLizer/SQLizerClauseStack.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {
class AENode;
class AEBooleanExpr;
class AEProject;
class AEQueryOperation;
class AERelationalExpr;
class AEScalarFn;
class AEStatement;
class AEValueExpr;
class AEValueList;
}  // namespace Orvex::SQLEngine

namespace Orvex::SparkODBC {

class SQLizerAliasManager;
class SQLizerOptions;
class SQLizerRelationPolicy;
class SQLizerScopeTracker;
class SQLizerVisitor;

// Every node operation takes the node and the text being written, and appends the node's text to it:
// a child's text is written in place, between its parent's pieces, so an operation never reads or
// changes what stands before its own text, and the whole text is written once. Text is UTF-8. Operations that
// refuse a node throw SEInvalidOperationException "InvalidOperation" naming themselves; a refused statement
// leaves no state that the next Generate would reuse.
class SQLizerBase {
public:
    // The policy is taken over (the caller's holder is left empty); root and log are not owned.
    SQLizerBase(SQLEngine::AEStatement* root, Support::AutoPtr<SQLizerRelationPolicy> policy,
                Support::ILogger* log);
    virtual ~SQLizerBase();
    SQLizerBase(const SQLizerBase&) = delete;
    SQLizerBase& operator=(const SQLizerBase&) = delete;

    // Starts from a reset state (aliases, scopes, clauses), so every run over one tree gives one text.
    virtual void Generate(std::string& out_text);

    // Predicates.
    virtual void HandleAnd(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleBooleanTrue(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleComparison(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleExistsPredicate(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleInPredicate(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleLikePredicate(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleNot(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleNullPredicate(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleOr(SQLEngine::AEBooleanExpr* node, std::string& text);
    virtual void HandleQuantifiedComparison(SQLEngine::AEBooleanExpr* node, std::string& text);

    // Query blocks, joins and set operations.
    virtual void HandleAggregate(SQLEngine::AERelationalExpr* node, std::string& text);
    // The base writes "CROSS JOIN".
    virtual void HandleCrossJoin(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleDistinct(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleDummyTable(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleExcept(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleIntersect(SQLEngine::AENode* node, std::string& text);
    virtual void HandleJoin(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleProject(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleSelect(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleSubQuery(SQLEngine::AERelationalExpr* node, std::string& text);
    // Called instead of the node's own operation when the node opens a derived table the generator
    // adds; the node's own operation runs inside it.
    virtual void GenerateSyntheticQueryScope(SQLEngine::AENode* node, std::string& text);
    // The base writes the quoted schema, "." and the quoted table name.
    virtual void HandleTable(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleTableConstructor(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleTop(SQLEngine::AERelationalExpr* node, std::string& text);
    virtual void HandleTopNSort(SQLEngine::AEQueryOperation* node, std::string& text);
    virtual void HandleUnion(SQLEngine::AERelationalExpr* node, std::string& text);

    // Statements. The base refuses every statement kind but queries, UPDATE and DELETE.
    virtual void HandleAlterTable(SQLEngine::AENode* node, std::string& text);
    virtual void HandleCreateIndex(SQLEngine::AENode* node, std::string& text);
    virtual void HandleCreateTable(SQLEngine::AENode* node, std::string& text);
    virtual void HandleCreateView(SQLEngine::AENode* node, std::string& text);
    virtual void HandleDropIndex(SQLEngine::AENode* node, std::string& text);
    virtual void HandleDropTable(SQLEngine::AENode* node, std::string& text);
    virtual void HandleDropView(SQLEngine::AENode* node, std::string& text);
    virtual void HandleGrant(SQLEngine::AENode* node, std::string& text);
    virtual void HandleInsert(SQLEngine::AEStatement* node, std::string& text);
    virtual void HandleInsertDefaults(SQLEngine::AENode* node, std::string& text);
    virtual void HandleProcedure(SQLEngine::AENode* node, std::string& text);
    virtual void HandleQuery(SQLEngine::AEStatement* node, std::string& text);
    virtual void HandleRevoke(SQLEngine::AENode* node, std::string& text);
    virtual void HandleSearchedDelete(SQLEngine::AEStatement* node, std::string& text);
    // Children: 0 the target table, 1 the SET list, 2 the condition when there is one.
    virtual void HandleSearchedUpdate(SQLEngine::AEStatement* node, std::string& text);
    // Children: 0 the column, 1 the value.
    virtual void HandleSetClause(SQLEngine::AENode* node, std::string& text);
    virtual void HandleSetClauseList(SQLEngine::AENode* node, std::string& text);
    virtual void HandleSetCatalog(SQLEngine::AENode* node, std::string& text);
    virtual void HandleSetSchema(SQLEngine::AENode* node, std::string& text);

    // Values.
    virtual void HandleAdd(SQLEngine::AENode* node, std::string& text);
    virtual void HandleAggrFunction(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleColumn(SQLEngine::AEValueExpr* node, std::string& text);
    // The base writes COUNT(*).
    virtual void HandleCountStarAggrFunction(SQLEngine::AEValueExpr* node, std::string& text);
    // NULL in a VALUES row of an INSERT, as server columns have no defaults; refused elsewhere.
    virtual void HandleDefault(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleDivide(SQLEngine::AENode* node, std::string& text);
    // The base quotes and escapes character strings and writes every other literal as its text.
    virtual void HandleLiteral(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleIntervalLiteral(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleMultiply(SQLEngine::AENode* node, std::string& text);
    virtual void HandleNegate(SQLEngine::AENode* node, std::string& text);
    virtual void HandleNull(SQLEngine::AENode* node, std::string& text);
    // The base writes "?".
    virtual void HandleParameter(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleProcedureCall(SQLEngine::AENode* node, std::string& text);
    virtual void HandleProxyColumn(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleRename(SQLEngine::AENode* node, std::string& text);
    // The generic writer: GenerateScalarFnName, "(", the arguments, ")".
    virtual void HandleScalarFn(SQLEngine::AEValueExpr* node, std::string& text);
    // Hooks for functions a dialect must rewrite; the base writes each with the generic writer.
    virtual void HandleAtan2Fn(SQLEngine::AEScalarFn* node, std::string& text);
    virtual void HandleLeftFn(SQLEngine::AEScalarFn* node, std::string& text);
    virtual void HandleRightFn(SQLEngine::AEScalarFn* node, std::string& text);
    virtual void HandleCharFn(SQLEngine::AEScalarFn* node, std::string& text);
    virtual void HandleSearchedCase(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleSearchedWhenClause(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleSimpleCase(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleSimpleWhenClause(SQLEngine::AEValueExpr* node, std::string& text);
    virtual void HandleSubtract(SQLEngine::AENode* node, std::string& text);
    virtual void HandleValueSubQuery(SQLEngine::AENode* node, std::string& text);
    virtual void HandleValueList(SQLEngine::AEValueList* node, std::string& text);
    // Also writes the ordering of a TOP-N sort.
    virtual void HandleSort(SQLEngine::AEQueryOperation* node, std::string& text);

    // Refuses the node: "InvalidOperation" naming DefaultHandle; nothing is written.
    virtual void DefaultHandle(SQLEngine::AENode* node, std::string& text);

    // Whether a derived table the generator adds lists its columns one by one instead of "*".
    virtual bool IsExpandSyntheticQueryScopeSelectList(SQLEngine::AENode* node);
    // Left text, " ", op, " ", right text; the caller adds parentheses.
    virtual void GenerateBinaryOperation(SQLEngine::AENode* left, SQLEngine::AENode* right,
                                         const std::string& op, std::string& text);
    // Assigns "=", "!=", ">", ">=", "<" or "<=" for codes 0 to 5.
    virtual void GenerateComparisonOperator(int32_t code, std::string& text);
    // Assigns the join words for join types 0 to 3.
    virtual void GenerateJoinOperator(int32_t joinType, std::string& text);
    // The count's text and " ", written in the TOP-count clause.
    virtual void GenerateTopCount(SQLEngine::AEValueExpr* count, std::string& text);
    // The base writes the name as the statement spelled it.
    virtual void GenerateScalarFnName(SQLEngine::AEScalarFn* node, std::string& text);
    virtual void GenerateSetOperation(SQLEngine::AENode* node, std::string& text);
    // "ALL " or "DISTINCT " for quantifiers 0 and 1.
    virtual void GenerateSetQuantifier(int32_t quantifier, std::string& text);
    // The base writes "TOP ", the count, "PERCENT " when asked, then the relation.
    virtual void GenerateTopInternal2(SQLEngine::AEValueExpr* count, SQLEngine::AERelationalExpr* relation,
                                      bool isPercent, std::string& text);
    // The outermost select list of a block: the items, " ", and the block's additional items.
    virtual void GenerateTopLevelSelectList(SQLEngine::AEProject* project, std::string& text);
    // Prefix: op, " ", operand; postfix: operand, " ", op.
    virtual void GenerateUnaryOperation(SQLEngine::AENode* operand, const std::string& op, bool isPrefix,
                                        std::string& text);
    // Both quote in place; the base uses double quotes.
    virtual void QuoteAlias(std::string& alias);
    virtual void QuoteIdentifier(std::string& name);
    // A hook over both names before they are quoted; the base keeps them.
    virtual void RectifyBaseTableName(std::string& schemaName, std::string& tableName);

    // Questions the writer's post-steps ask (used by the visitor).
    bool TryGenerateAliasReference(SQLEngine::AENode* node, std::string& text);
    bool NeedsSelectListAlias(SQLEngine::AENode* node);
    void AppendSelectListAlias(SQLEngine::AENode* node, std::string& text);
    bool NeedsFromAlias(SQLEngine::AENode* node);
    void AppendFromAlias(SQLEngine::AENode* node, std::string& text);

protected:
    // Lets the node accept the visitor, which appends the node's text.
    void AppendVisited(SQLEngine::AENode* node, std::string& text);
    static void EncloseInParentheses(std::string& text);
    static void EncloseInSingleQuotes(std::string& text);
    // Appends "NOT " when the node's parent is a Not: called before the node writes its own text.
    static void ApplyEnclosingNot(SQLEngine::AENode* node, std::string& text);
    // Whether any node above this one, up to the root, is of that kind.
    static bool HasAncestorOfKind(const SQLEngine::AENode* node, int32_t nodeType);
    // A TOP-N sort through HandleSort, any other relation through the visitor.
    void GenerateTopSubject(SQLEngine::AERelationalExpr* relation, std::string& text);
    // The items of a select list, " ", and the current block's additional items.
    void GenerateBaseTopLevelSelectList(SQLEngine::AEProject* project, std::string& text);
    void GenerateAdditionalSelectItems(bool isFirst, std::string& text);
    void GenerateDeferredJoinConditions(std::string& text);
    void GenerateSelectTop(SQLEngine::AEValueExpr* count, SQLEngine::AERelationalExpr* relation,
                           bool isPercent, bool isDistinct, std::string& text);
    void GenerateExpandedSelectList(SQLEngine::AENode* node, const std::string& qualifier, std::string& text);
    void GenerateCase(SQLEngine::AENode* operand, SQLEngine::AENode* whenList, SQLEngine::AENode* elseValue,
                      std::string& text);
    void GenerateQualifiedColumn(SQLEngine::AEValueExpr* column, std::string& text);
    bool ShouldGenerateSelect(SQLEngine::AENode* node);
    bool ShouldGenerateDistinct(SQLEngine::AENode* node);

    SQLizerClauseStack& GetClauseStack() { return m_clauses; }
    SQLizerScopeTracker& GetScopeTracker() { return *m_tracker; }
    SQLizerOptions& GetOptions() { return *m_options; }
    SQLizerAliasManager& GetAliasManager() { return *m_aliases; }
    SQLizerRelationPolicy& GetPolicy() { return *m_policy; }
    SQLEngine::AEStatement* GetRoot() const { return m_root; }
    // Replaces the statement to write; the next Generate analyses the new tree.
    void SetRoot(SQLEngine::AEStatement* root);
    Support::ILogger* GetLog() const { return m_log; }

private:
    void WriteColumnQualifier(SQLEngine::AEValueExpr* column, std::string& text);
    void WriteSubQuerySelectItem(SQLEngine::AEValueExpr* column, std::string& text);

    SQLizerClauseStack m_clauses;
    Support::AutoPtr<SQLizerScopeTracker> m_tracker;
    Support::AutoPtr<SQLizerOptions> m_options;
    Support::AutoPtr<SQLizerAliasManager> m_aliases;
    Support::AutoPtr<SQLizerVisitor> m_visitor;
    Support::AutoPtr<SQLizerRelationPolicy> m_policy;
    SQLEngine::AEStatement* m_root;
    Support::ILogger* m_log;
};

}  // namespace Orvex::SparkODBC
