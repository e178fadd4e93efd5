#include "Driver/SQLizer/SQLizerVisitor.h"

#include "Driver/SQLizer/SQLizerBase.h"
#include "Driver/SQLizer/SQLizerScopeTracker.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SparkODBC {

using SQLEngine::AEBooleanExpr;
using SQLEngine::AENode;
using SQLEngine::AENodeVisitor;
using SQLEngine::AERelationalExpr;
using SQLEngine::AEStatement;
using SQLEngine::AEValueExpr;
using SQLEngine::AEValueList;

SQLizerVisitor::SQLizerVisitor(SQLizerBase* generator, SQLizerScopeTracker* tracker, SQLizerOptions* options)
    : m_generator(generator), m_tracker(tracker), m_options(options) {}

SQLizerVisitor::~SQLizerVisitor() = default;

void SQLizerVisitor::Write(AENode* node, std::string& text) {
    std::string* const outer = m_output;
    m_output = &text;
    try {
        node->Accept(*this);
    } catch (...) {
        m_output = outer;
        throw;
    }
    m_output = outer;
}

void SQLizerVisitor::DefaultVisit(AENode* node) {
    Visit(node);
}

void SQLizerVisitor::Visit(AENode* node) {
    if (m_output == nullptr) {
        SQLEngine::ThrowSELogicError("SQLizer\\SQLizerVisitor", __LINE__);
    }
    std::string& text = *m_output;
    if (m_tracker->IsSyntheticEntry(node)) {
        m_tracker->StepToSyntheticParent(node);
        m_generator->GenerateSyntheticQueryScope(node, text);
        return;
    }
    if (m_generator->TryGenerateAliasReference(node, text)) {
        return;
    }
    m_tracker->EnterScopeOf(node);
    Dispatch(node, text);
    if (m_generator->NeedsSelectListAlias(node)) {
        m_generator->AppendSelectListAlias(node, text);
    } else if (m_generator->NeedsFromAlias(node)) {
        m_generator->AppendFromAlias(node, text);
    }
    m_tracker->LeaveScopeOf(node);
}

void SQLizerVisitor::Dispatch(AENode* node, std::string& text) {
    SQLizerBase& g = *m_generator;
    switch (static_cast<int32_t>(node->GetNodeType())) {
    case SQLEngine::AE_NT_AND:
        return g.HandleAnd(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_BOOLEAN_TRUE:
        return g.HandleBooleanTrue(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_COMPARISON:
        return g.HandleComparison(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_EXISTS_PREDICATE:
        return g.HandleExistsPredicate(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_IN_PREDICATE:
        return g.HandleInPredicate(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_LIKE_PREDICATE:
        return g.HandleLikePredicate(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_NOT:
        return g.HandleNot(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_NULL_PREDICATE:
        return g.HandleNullPredicate(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_OR:
        return g.HandleOr(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_QUANTIFIED_COMPARISON:
        return g.HandleQuantifiedComparison(node->GetAsBooleanExpr(), text);
    case SQLEngine::AE_NT_AGGREGATE:
        return g.HandleAggregate(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_CROSS_JOIN:
        return g.HandleCrossJoin(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_DISTINCT:
        return g.HandleDistinct(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_DUMMY_TABLE:
        return g.HandleDummyTable(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_EXCEPT:
        return g.HandleExcept(node->GetAsRelationalExpr(), text);
    case 16:  // INTERSECT, which no node class builds yet
        return g.HandleIntersect(node, text);
    case SQLEngine::AE_NT_JOIN:
        return g.HandleJoin(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_PROCEDURE:
        return g.HandleProcedure(node, text);
    case SQLEngine::AE_NT_PROJECT:
        return g.HandleProject(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_SELECT:
        return g.HandleSelect(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_SUBQUERY:
        return g.HandleSubQuery(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_TABLE:
        return g.HandleTable(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_TABLE_CONSTRUCTOR:
        return g.HandleTableConstructor(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_TOP:
        return g.HandleTop(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_UNION:
        return g.HandleUnion(node->GetAsRelationalExpr(), text);
    case SQLEngine::AE_NT_ADD:
        return g.HandleAdd(node, text);
    case SQLEngine::AE_NT_AGGR_FUNCTION:
        return g.HandleAggrFunction(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_COLUMN:
        return g.HandleColumn(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_COUNT_STAR_AGGR_FUNCTION:
        return g.HandleCountStarAggrFunction(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_DEFAULT:
        return g.HandleDefault(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_DIVIDE:
        return g.HandleDivide(node, text);
    case SQLEngine::AE_NT_INTERVAL_LITERAL:
        return g.HandleIntervalLiteral(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_LITERAL:
        return g.HandleLiteral(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_MULTIPLY:
        return g.HandleMultiply(node, text);
    case SQLEngine::AE_NT_NEGATE:
        return g.HandleNegate(node, text);
    case SQLEngine::AE_NT_NULL:
        return g.HandleNull(node, text);
    case SQLEngine::AE_NT_PARAMETER:
        return g.HandleParameter(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_PROXY_COLUMN:
        return g.HandleProxyColumn(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_RENAME:
        return g.HandleRename(node, text);
    case SQLEngine::AE_NT_SCALAR_FN:
        return g.HandleScalarFn(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_SEARCHED_CASE:
        return g.HandleSearchedCase(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_SEARCHED_WHEN_CLAUSE:
        return g.HandleSearchedWhenClause(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_SIMPLE_CASE:
        return g.HandleSimpleCase(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_SIMPLE_WHEN_CLAUSE:
        return g.HandleSimpleWhenClause(node->GetAsValueExpr(), text);
    case SQLEngine::AE_NT_VALUE_SUBQUERY:
        return g.HandleValueSubQuery(node, text);
    case SQLEngine::AE_NT_SUBTRACT:
        return g.HandleSubtract(node, text);
    case SQLEngine::AE_NT_VALUE_LIST:
        return g.HandleValueList(node->GetAsValueList(), text);
    case SQLEngine::AE_NT_SORT:
        return g.HandleSort(node->GetAsQueryOperation(), text);
    case SQLEngine::AE_NT_SET_CLAUSE:
        return g.HandleSetClause(node, text);
    case SQLEngine::AE_NT_SET_CLAUSE_LIST:
        return g.HandleSetClauseList(node, text);
    case SQLEngine::AE_NT_TOP_N_SORT:
        return g.HandleTopNSort(node->GetAsQueryOperation(), text);
    case 53:  // ALTER TABLE
        return g.HandleAlterTable(node, text);
    case SQLEngine::AE_NT_CREATE_INDEX:
        return g.HandleCreateIndex(node, text);
    case SQLEngine::AE_NT_CREATE_TABLE:
        return g.HandleCreateTable(node, text);
    case 56:  // CREATE VIEW
        return g.HandleCreateView(node, text);
    case SQLEngine::AE_NT_DROP_INDEX:
        return g.HandleDropIndex(node, text);
    case SQLEngine::AE_NT_DROP_TABLE:
        return g.HandleDropTable(node, text);
    case 59:  // DROP VIEW
        return g.HandleDropView(node, text);
    case 60:  // GRANT
        return g.HandleGrant(node, text);
    case SQLEngine::AE_NT_INSERT:
        return g.HandleInsert(node->GetAsStatement(), text);
    case SQLEngine::AE_NT_INSERT_DEFAULTS:
        return g.HandleInsertDefaults(node, text);
    case SQLEngine::AE_NT_PROCEDURE_CALL:
        return g.HandleProcedureCall(node, text);
    case SQLEngine::AE_NT_QUERY:
        return g.HandleQuery(node->GetAsStatement(), text);
    case 65:  // REVOKE
        return g.HandleRevoke(node, text);
    case SQLEngine::AE_NT_SEARCHED_DELETE:
        return g.HandleSearchedDelete(node->GetAsStatement(), text);
    case SQLEngine::AE_NT_SEARCHED_UPDATE:
        return g.HandleSearchedUpdate(node->GetAsStatement(), text);
    case 68:  // SET CATALOG
        return g.HandleSetCatalog(node, text);
    case 69:  // SET SCHEMA
        return g.HandleSetSchema(node, text);
    default:
        AENodeVisitor::DefaultVisit(node);
    }
}

}  // namespace Orvex::SparkODBC
