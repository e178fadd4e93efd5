#include "Driver/SQLizer/SQLizerBase.h"

#include <algorithm>
#include <utility>

#include "DSI/IColumn.h"
#include "Driver/SQLizer/LiteralEscapeTable.h"
#include "Driver/SQLizer/SQLizerAliasManager.h"
#include "Driver/SQLizer/SQLizerOptions.h"
#include "Driver/SQLizer/SQLizerRelationPolicy.h"
#include "Driver/SQLizer/SQLizerScope.h"
#include "Driver/SQLizer/SQLizerScopeTracker.h"
#include "Driver/SQLizer/SQLizerSyntheticScope.h"
#include "Driver/SQLizer/SQLizerVisitor.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {

using SQLEngine::AEAggregate;
using SQLEngine::AEAggrFunction;
using SQLEngine::AEBooleanExpr;
using SQLEngine::AEColumn;
using SQLEngine::AEComparison;
using SQLEngine::AEIntervalLiteral;
using SQLEngine::AEJoin;
using SQLEngine::AELikePredicate;
using SQLEngine::AELiteral;
using SQLEngine::AENamedRelationalExpr;
using SQLEngine::AENode;
using SQLEngine::AEProject;
using SQLEngine::AEProxyColumn;
using SQLEngine::AEQuantifiedComparison;
using SQLEngine::AEQueryOperation;
using SQLEngine::AERelationalExpr;
using SQLEngine::AEScalarFn;
using SQLEngine::AESetOperation;
using SQLEngine::AESort;
using SQLEngine::AESortSpec;
using SQLEngine::AEStatement;
using SQLEngine::AETable;
using SQLEngine::AETop;
using SQLEngine::AETopNSort;
using SQLEngine::AEValueExpr;
using SQLEngine::AEValueList;
using SQLEngine::DSIExtResultSet;
using SQLEngine::QualifiedTableName;
using SQLEngine::ThrowSEInvalidOperation;
using SQLEngine::ThrowSELogicError;

namespace {

constexpr const char* kSQLizerUnit = "SQLizer\\SQLizerBase";
constexpr int32_t kSQLizerDriverComponent = 100;
constexpr int32_t kSQLizerIntersectNodeType = 16;
constexpr uint32_t kSQLizerLevelWeight = 4;

struct SQLizerIntervalQualifier {
    int32_t kind;
    const char* qualifier;
};

constexpr SQLizerIntervalQualifier kSQLizerIntervalQualifiers[] = {
    {10, "YEAR"},           {11, "YEAR TO MONTH"},  {12, "MONTH"},         {13, "DAY"},
    {14, "DAY TO HOUR"},    {15, "DAY TO MINUTE"},  {16, "DAY TO SECOND"}, {17, "HOUR"},
    {18, "HOUR TO MINUTE"}, {19, "HOUR TO SECOND"}, {20, "MINUTE"},        {21, "MINUTE TO SECOND"},
    {22, "SECOND"},
};
static_assert(sizeof(kSQLizerIntervalQualifiers) / sizeof(kSQLizerIntervalQualifiers[0]) == 13,
              "one entry per kind");

const char* SQLizerIntervalQualifierOf(int32_t kind) {
    for (const SQLizerIntervalQualifier& entry : kSQLizerIntervalQualifiers) {
        if (entry.kind == kind) {
            return entry.qualifier;
        }
    }
    return nullptr;
}

constexpr const char* kSQLizerComparisonOperators[] = {"=", "!=", ">", ">=", "<", "<="};

std::string SQLizerUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

bool IsSQLizerNodeOfType(const AENode* node, int32_t type) {
    return node != nullptr && node->GetNodeType() == type;
}

bool IsSQLizerTopOrTopNSort(const AENode* node) {
    return IsSQLizerNodeOfType(node, SQLEngine::AE_NT_TOP) ||
           IsSQLizerNodeOfType(node, SQLEngine::AE_NT_TOP_N_SORT);
}

// A block without FROM: the dummy table, also under the aggregation or the filter of that block, which
// write nothing of their own before the clause that follows FROM.
bool IsSQLizerFromlessSource(AENode* source) {
    while (IsSQLizerNodeOfType(source, SQLEngine::AE_NT_AGGREGATE) ||
           IsSQLizerNodeOfType(source, SQLEngine::AE_NT_SELECT)) {
        source = source->GetChild(0);
    }
    return IsSQLizerNodeOfType(source, SQLEngine::AE_NT_DUMMY_TABLE);
}

// An interval's text reaches the server inside quotes unescaped, so it may hold only the digits, signs
// and separators of an interval value.
bool IsSQLizerIntervalText(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        const bool isDigit = c >= '0' && c <= '9';
        if (!isDigit && c != ' ' && c != '-' && c != '+' && c != ':' && c != '.') {
            return false;
        }
    }
    return true;
}

// The value node the relation offers as output column n: the column itself when it is a node of the
// tree (a select item), else the same column of the operand below. A set operation's columns are
// named by its first branch, whose select items share their aliases with the other branches'.
AENode* SQLizerOutputColumnNode(AERelationalExpr* relation, uint16_t column) {
    while (relation != nullptr) {
        if (auto* value = dynamic_cast<AEValueExpr*>(relation->GetColumn(column))) {
            return value;
        }
        if (!relation->IsUnaryRelationalExpr() && !dynamic_cast<AESetOperation*>(relation)) {
            break;
        }
        relation = relation->GetChild(0)->GetAsRelationalExpr();
    }
    ThrowSELogicError(kSQLizerUnit, __LINE__);
}

// A text that holds NUL cannot be a name in a statement: the server would cut it there.
void RefuseSQLizerNul(const std::string& name) {
    if (name.find('\0') != std::string::npos) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kSQLizerDriverComponent,
                                      Support::orvex_wstring(u"QuarnInvalidIdentifier"));
    }
}

}  // namespace

SQLizerBase::SQLizerBase(AEStatement* root, Support::AutoPtr<SQLizerRelationPolicy> policy,
                         Support::ILogger* log)
    : m_tracker(new SQLizerScopeTracker(root, &m_clauses, policy.get())),
      m_options(new SQLizerOptions(m_tracker.get())),
      m_aliases(new SQLizerAliasManager(&m_clauses, m_tracker.get(), m_options.get())),
      m_visitor(new SQLizerVisitor(this, m_tracker.get(), m_options.get())),
      m_policy(std::move(policy)),
      m_root(root),
      m_log(log) {
    m_options->Add(SQLIZER_OPT_TABLE_ALIAS_AS);
    m_options->Add(SQLIZER_OPT_SUBQUERY_ALIAS_AS);
    m_tracker->SetAliasManager(m_aliases.get());
    m_policy->SetOptions(m_options.get());
    m_policy->SetScopeTracker(m_tracker.get());
}

// The policy goes first: its hooks hold pointers into the tracker and the options.
SQLizerBase::~SQLizerBase() {
    m_policy.reset();
    m_visitor.reset();
    m_aliases.reset();
    m_options.reset();
    m_tracker.reset();
}

void SQLizerBase::SetRoot(AEStatement* root) {
    m_root = root;
    m_tracker->SetRoot(root);
}

void SQLizerBase::Generate(std::string& out_text) {
    m_aliases->Reset();
    m_clauses.Reset();
    m_tracker->Reset();
    if (m_root == nullptr) {
        ThrowSEInvalidOperation("SQLizerBase::Generate", kSQLizerUnit, __LINE__);
    }
    std::string text;
    m_visitor->Write(m_root, text);
    out_text.swap(text);
}

// Every level of the text passes here, so a deep tree goes on a fresh stack now and then instead of
// outgrowing the caller's. A level passes through a handler, the visitor and a few texts of its own:
// it weighs several levels of the engine's tree operations. The node writes at the end of the caller's
// text, so that no level copies the text of the levels below it.
void SQLizerBase::AppendVisited(AENode* node, std::string& text) {
    SQLEngine::AEStackExtender::Run<kSQLizerLevelWeight>([this, node, &text] {
        m_visitor->Write(node, text);
        return true;
    });
}

void SQLizerBase::EncloseInParentheses(std::string& text) {
    text.insert(0, 1, '(');
    text += ')';
}

void SQLizerBase::EncloseInSingleQuotes(std::string& text) {
    text.insert(0, 1, '\'');
    text += '\'';
}

void SQLizerBase::ApplyEnclosingNot(AENode* node, std::string& text) {
    if (IsSQLizerNodeOfType(node->GetParent(), SQLEngine::AE_NT_NOT)) {
        text += "NOT ";
    }
}

bool SQLizerBase::HasAncestorOfKind(const AENode* node, int32_t nodeType) {
    for (const AENode* ancestor = node->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent()) {
        if (ancestor->GetNodeType() == nodeType) {
            return true;
        }
    }
    return false;
}

// ---- Predicates ----

void SQLizerBase::HandleAnd(AEBooleanExpr* node, std::string& text) {
    ApplyEnclosingNot(node, text);
    text += '(';
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), "AND", text);
    text += ')';
}

void SQLizerBase::HandleOr(AEBooleanExpr* node, std::string& text) {
    ApplyEnclosingNot(node, text);
    text += '(';
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), "OR", text);
    text += ')';
}

void SQLizerBase::HandleBooleanTrue(AEBooleanExpr*, std::string& text) {
    text += "TRUE";
}

void SQLizerBase::HandleComparison(AEBooleanExpr* node, std::string& text) {
    std::string op;
    GenerateComparisonOperator(node->GetAsComparison()->GetComparisonOp(), op);
    ApplyEnclosingNot(node, text);
    text += '(';
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), op, text);
    text += ')';
}

void SQLizerBase::GenerateComparisonOperator(int32_t code, std::string& text) {
    if (code < 0 || code > 5) {
        ThrowSEInvalidOperation("SQLizerBase::GenerateComparisonOperator", kSQLizerUnit, __LINE__);
    }
    text = kSQLizerComparisonOperators[code];
}

void SQLizerBase::HandleQuantifiedComparison(AEBooleanExpr* node, std::string& text) {
    AEQuantifiedComparison* comparison = node->GetAsQuantifiedComparison();
    std::string op;
    GenerateComparisonOperator(comparison->GetComparisonOp(), op);
    switch (comparison->GetQuantifierType()) {
    case 0:
        op += " ALL";
        break;
    case 1:
        op += " ANY";
        break;
    default:
        ThrowSEInvalidOperation("SQLizerBase::HandleQuantifiedComparison", kSQLizerUnit, __LINE__);
    }
    // The subquery on the right is a query of its own: without parentheses the text would not parse.
    ApplyEnclosingNot(node, text);
    text += '(';
    AppendVisited(node->GetChild(0), text);
    text += " ";
    text += op;
    text += " (";
    AppendVisited(node->GetChild(1), text);
    text += "))";
}

// The operand writes this node's NOT; a NOT whose own parent is a NOT writes that one, or NOT over a
// predicate that carries its own negation (x IS NOT NULL) would lose a negation.
void SQLizerBase::HandleNot(AEBooleanExpr* node, std::string& text) {
    ApplyEnclosingNot(node, text);
    text += '(';
    AppendVisited(node->GetChild(0), text);
    text += ')';
}

void SQLizerBase::HandleExistsPredicate(AEBooleanExpr* node, std::string& text) {
    if (IsSQLizerNodeOfType(node->GetParent(), SQLEngine::AE_NT_NOT)) {
        text += "NOT ";
    }
    text += "EXISTS (";
    AppendVisited(node->GetChild(0), text);
    text += ")";
}

void SQLizerBase::HandleInPredicate(AEBooleanExpr* node, std::string& text) {
    AppendVisited(node->GetChild(0), text);
    text += " ";
    if (IsSQLizerNodeOfType(node->GetParent(), SQLEngine::AE_NT_NOT)) {
        text += "NOT ";
    }
    text += "IN (";
    AppendVisited(node->GetChild(1), text);
    text += ")";
}

void SQLizerBase::HandleLikePredicate(AEBooleanExpr* node, std::string& text) {
    AELikePredicate* like = node->GetAsLikePredicate();
    std::string escape;
    if (like->HasEscapeChar()) {
        AppendVisited(like->GetEscapeChar(), escape);
    }
    const char* word = IsSQLizerNodeOfType(node->GetParent(), SQLEngine::AE_NT_NOT) ? "NOT LIKE" : "LIKE";
    text += '(';
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), word, text);
    if (!escape.empty()) {
        text += " ESCAPE ";
        text += escape;
    }
    text += ')';
}

void SQLizerBase::HandleNullPredicate(AEBooleanExpr* node, std::string& text) {
    std::string word = "IS ";
    if (IsSQLizerNodeOfType(node->GetParent(), SQLEngine::AE_NT_NOT)) {
        word += "NOT ";
    }
    word += "NULL ";
    text += '(';
    GenerateUnaryOperation(node->GetChild(0), word, false, text);
    text += ')';
}

// ---- Query blocks ----

bool SQLizerBase::ShouldGenerateSelect(AENode* node) {
    AENode* parent = node->GetParent();
    const bool isParentInScope =
        parent != nullptr && m_tracker->GetScopeOf(parent) == m_tracker->GetScopeOf(node);
    switch (node->GetNodeType()) {
    case SQLEngine::AE_NT_DISTINCT:
        return !(isParentInScope && IsSQLizerTopOrTopNSort(parent));
    case SQLEngine::AE_NT_TOP:
    case SQLEngine::AE_NT_TOP_N_SORT:
        return true;
    case SQLEngine::AE_NT_PROJECT:
        return !isParentInScope ||
               !(IsSQLizerTopOrTopNSort(parent) || IsSQLizerNodeOfType(parent, SQLEngine::AE_NT_DISTINCT));
    default:
        return false;
    }
}

bool SQLizerBase::ShouldGenerateDistinct(AENode* node) {
    if (m_options->IsPresent(SQLIZER_OPT_NO_DISTINCT)) {
        return false;
    }
    AENode* parent = node->GetParent();
    switch (node->GetNodeType()) {
    case SQLEngine::AE_NT_DISTINCT:
        return !(parent != nullptr && m_tracker->GetScopeOf(parent) == m_tracker->GetScopeOf(node) &&
                 IsSQLizerTopOrTopNSort(parent));
    case SQLEngine::AE_NT_TOP:
    case SQLEngine::AE_NT_TOP_N_SORT: {
        AENode* operand = node->GetChild(0);
        return IsSQLizerNodeOfType(operand, SQLEngine::AE_NT_DISTINCT) &&
               m_tracker->GetScopeOf(operand) == m_tracker->GetScopeOf(node);
    }
    default:
        return false;
    }
}

void SQLizerBase::HandleProject(AERelationalExpr* node, std::string& text) {
    AEProject* project = node->GetAsProject();
    if (ShouldGenerateSelect(node)) {
        text += "SELECT ";
    }
    m_clauses.Push(CLAUSE_SELECT_LIST);
    if (HasAncestorOfKind(node, SQLEngine::AE_NT_PROJECT)) {
        GenerateBaseTopLevelSelectList(project, text);
    } else {
        GenerateTopLevelSelectList(project, text);
    }
    m_clauses.Pop();
    AENode* source = node->GetChild(0);
    if (!IsSQLizerFromlessSource(source)) {
        text += "FROM ";
    }
    const bool hadWhere = m_tracker->GetCurrentScope()->HasWhere();
    const bool isSourceSelect = IsSQLizerNodeOfType(source, SQLEngine::AE_NT_SELECT);
    if (!isSourceSelect) {
        m_clauses.Push(CLAUSE_FROM);
    }
    AppendVisited(source, text);
    text += " ";
    if (isSourceSelect) {
        return;
    }
    m_clauses.Pop();
    if (!hadWhere) {
        m_clauses.Push(CLAUSE_WHERE);
        GenerateDeferredJoinConditions(text);
        m_clauses.Pop();
    }
}

void SQLizerBase::GenerateTopLevelSelectList(AEProject* project, std::string& text) {
    GenerateBaseTopLevelSelectList(project, text);
}

void SQLizerBase::GenerateBaseTopLevelSelectList(AEProject* project, std::string& text) {
    AEValueList* list = project->GetProjectionList();
    AppendVisited(list, text);
    text += " ";
    GenerateAdditionalSelectItems(list->GetNumChildren() == 0, text);
}

void SQLizerBase::GenerateAdditionalSelectItems(bool isFirst, std::string& text) {
    const SQLizerScope* scope = m_tracker->GetCurrentScope();
    if (scope == nullptr) {
        return;
    }
    bool isFirstWritten = true;
    for (AENode* item : scope->GetAdditionalSelectItems()) {
        text += (isFirst && isFirstWritten) ? " " : ", ";
        isFirstWritten = false;
        AppendVisited(item, text);
    }
    text += " ";
}

void SQLizerBase::HandleSelect(AERelationalExpr* node, std::string& text) {
    AENode* source = node->GetChild(0);
    const bool isOverAggregate = IsSQLizerNodeOfType(source, SQLEngine::AE_NT_AGGREGATE);
    if (!isOverAggregate) {
        m_clauses.Push(CLAUSE_FROM);
    }
    AppendVisited(source, text);
    text += " ";
    if (isOverAggregate) {
        text += "HAVING";
        m_clauses.Push(CLAUSE_HAVING);
    } else {
        m_clauses.Pop();
        text += "WHERE";
        m_clauses.Push(CLAUSE_WHERE);
    }
    text += " ";
    AppendVisited(node->GetChild(1), text);
    text += " ";
    if (!isOverAggregate) {
        GenerateDeferredJoinConditions(text);
    }
    m_clauses.Pop();
}

void SQLizerBase::HandleAggregate(AERelationalExpr* node, std::string& text) {
    AEAggregate* aggregate = node->GetAsAggregate();
    AENode* source = node->GetChild(0);
    const bool isSourceSelect = IsSQLizerNodeOfType(source, SQLEngine::AE_NT_SELECT);
    if (!isSourceSelect) {
        m_clauses.Push(CLAUSE_FROM);
    }
    AppendVisited(source, text);
    if (!isSourceSelect) {
        m_clauses.Pop();
        if (!m_tracker->GetCurrentScope()->HasWhere()) {
            m_clauses.Push(CLAUSE_WHERE);
            GenerateDeferredJoinConditions(text);
            m_clauses.Pop();
        }
    }
    if (aggregate->HasGroupingList()) {
        m_clauses.Push(CLAUSE_GROUP_BY);
        text += " GROUP BY ";
        AppendVisited(aggregate->GetGroupingList(), text);
        m_clauses.Pop();
    }
    text += " ";
}

void SQLizerBase::GenerateDeferredJoinConditions(std::string& text) {
    SQLizerScope* scope = m_tracker->GetCurrentScope();
    if (scope == nullptr || scope->AreDeferredConditionsWritten()) {
        return;
    }
    bool isFirst = true;
    for (AENode* join : scope->GetDeferredJoins()) {
        if (isFirst && !scope->HasWhere()) {
            text += "WHERE ";
            scope->SetHasWhere();
        } else {
            text += "AND ";
        }
        isFirst = false;
        AppendVisited(join->GetAsRelationalExpr()->GetAsJoin()->GetJoinCond(), text);
        text += " ";
    }
    scope->SetDeferredConditionsWritten();
}

void SQLizerBase::HandleDistinct(AERelationalExpr* node, std::string& text) {
    if (ShouldGenerateSelect(node)) {
        text += "SELECT ";
    }
    if (ShouldGenerateDistinct(node)) {
        text += "DISTINCT ";
    }
    AppendVisited(node->GetChild(0), text);
    text += " ";
}

void SQLizerBase::HandleTop(AERelationalExpr* node, std::string& text) {
    AETop* top = node->GetAsTop();
    GenerateSelectTop(top->GetTopNExpr(), node->GetChild(0)->GetAsRelationalExpr(), top->IsPercent(),
                      ShouldGenerateDistinct(node), text);
    text += " ";
}

void SQLizerBase::HandleTopNSort(AEQueryOperation* node, std::string& text) {
    AETopNSort* top = node->GetAsTopNSort();
    GenerateSelectTop(top->GetTopNExpr(), top, top->IsPercent(), ShouldGenerateDistinct(node), text);
    text += " ";
}

void SQLizerBase::GenerateSelectTop(AEValueExpr* count, AERelationalExpr* relation, bool isPercent,
                                    bool isDistinct, std::string& text) {
    text += "SELECT ";
    if (isDistinct) {
        text += "DISTINCT ";
    }
    GenerateTopInternal2(count, relation, isPercent, text);
}

void SQLizerBase::GenerateTopInternal2(AEValueExpr* count, AERelationalExpr* relation, bool isPercent,
                                       std::string& text) {
    text += "TOP ";
    GenerateTopCount(count, text);
    if (isPercent) {
        text += "PERCENT ";
    }
    GenerateTopSubject(relation, text);
}

void SQLizerBase::GenerateTopCount(AEValueExpr* count, std::string& text) {
    m_clauses.Push(CLAUSE_TOP_COUNT);
    AppendVisited(count, text);
    text += " ";
    m_clauses.Pop();
}

void SQLizerBase::GenerateTopSubject(AERelationalExpr* relation, std::string& text) {
    if (IsSQLizerNodeOfType(relation, SQLEngine::AE_NT_TOP_N_SORT)) {
        HandleSort(relation, text);
    } else {
        AppendVisited(relation, text);
    }
}

void SQLizerBase::HandleSort(AEQueryOperation* node, std::string& text) {
    AESort* sort = node->GetAsSort();
    AERelationalExpr* operand = node->GetChild(0)->GetAsRelationalExpr();
    AppendVisited(operand, text);
    m_clauses.Push(CLAUSE_ORDER_BY);
    bool isFirst = true;
    for (const AESortSpec& spec : sort->GetSortSpecs()) {
        text += isFirst ? " ORDER BY " : ", ";
        isFirst = false;
        AppendVisited(SQLizerOutputColumnNode(operand, spec.m_columnNumber), text);
        text += " ";
        text += spec.m_isAscending ? "ASC" : "DESC";
    }
    text += " ";
    m_clauses.Pop();
}

void SQLizerBase::HandleJoin(AERelationalExpr* node, std::string& text) {
    AEJoin* join = node->GetAsJoin();
    std::string words;
    GenerateJoinOperator(join->GetJoinType(), words);
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), words, text);
    const SQLizerScope* scope = m_tracker->GetCurrentScope();
    if (join->GetJoinCond() != nullptr && (scope == nullptr || !scope->IsDeferredJoin(node))) {
        m_clauses.Push(CLAUSE_ON);
        text += " ON ";
        AppendVisited(join->GetJoinCond(), text);
        m_clauses.Pop();
    }
    text += " ";
}

void SQLizerBase::GenerateJoinOperator(int32_t joinType, std::string& text) {
    switch (joinType) {
    case SQLEngine::AE_INNER_JOIN:
        text = "INNER JOIN";
        break;
    case SQLEngine::AE_LEFT_OUTER_JOIN:
        text = "LEFT OUTER JOIN";
        break;
    case SQLEngine::AE_RIGHT_OUTER_JOIN:
        text = "RIGHT OUTER JOIN";
        break;
    case SQLEngine::AE_FULL_OUTER_JOIN:
        text = "FULL OUTER JOIN";
        break;
    default:
        ThrowSEInvalidOperation("SQLizerBase::GenerateJoinOperator", kSQLizerUnit, __LINE__);
    }
}

void SQLizerBase::HandleCrossJoin(AERelationalExpr* node, std::string& text) {
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), "CROSS JOIN", text);
    text += " ";
}

// The alias is the current scope's: it is asked before the subquery's own scope is entered.
void SQLizerBase::HandleSubQuery(AERelationalExpr* node, std::string& text) {
    std::string alias;
    const bool isAliased = m_aliases->GetOwnAlias(node, alias);
    if (isAliased) {
        text += "(";
    }
    AppendVisited(node->GetChild(0), text);
    if (isAliased) {
        text += ")";
    }
}

void SQLizerBase::HandleTable(AERelationalExpr* node, std::string& text) {
    DSIExtResultSet* table = node->GetAsTable()->GetTable().Get();
    Support::orvex_wstring schema;
    Support::orvex_wstring name;
    table->GetSchemaName(schema);
    table->GetTableName(name);
    std::string schemaName = SQLizerUtf8(schema);
    std::string tableName = SQLizerUtf8(name);
    RectifyBaseTableName(schemaName, tableName);
    // A table without a schema is named alone: an empty quoted schema would be a name of its own.
    if (!schemaName.empty()) {
        QuoteIdentifier(schemaName);
        text += schemaName;
        text += ".";
    }
    QuoteIdentifier(tableName);
    text += tableName;
}

void SQLizerBase::HandleDummyTable(AERelationalExpr*, std::string&) {}

void SQLizerBase::HandleQuery(AEStatement* node, std::string& text) {
    AppendVisited(node->GetChild(0), text);
}

void SQLizerBase::HandleExcept(AERelationalExpr* node, std::string& text) {
    GenerateSetOperation(node, text);
}
void SQLizerBase::HandleIntersect(AENode* node, std::string& text) {
    GenerateSetOperation(node, text);
}
void SQLizerBase::HandleUnion(AERelationalExpr* node, std::string& text) {
    GenerateSetOperation(node, text);
}

void SQLizerBase::GenerateSetOperation(AENode* node, std::string& text) {
    std::string word;
    switch (static_cast<int32_t>(node->GetNodeType())) {
    case SQLEngine::AE_NT_EXCEPT:
        word = "EXCEPT";
        break;
    case kSQLizerIntersectNodeType:
        word = "INTERSECT";
        break;
    case SQLEngine::AE_NT_UNION:
        word = "UNION";
        break;
    default:
        ThrowSEInvalidOperation("SQLizerBase::GenerateSetOperation", kSQLizerUnit, __LINE__);
    }
    // A set operation the generator wraps in SELECT DISTINCT is written with ALL inside the wrapper.
    const auto* setOperation = dynamic_cast<const AESetOperation*>(node);
    const SQLizerScope* scope = m_tracker->GetScopeOf(node);
    const bool isWrappedDistinct = scope != nullptr && scope->IsSynthetic() &&
                                   static_cast<const SQLizerSyntheticScope*>(scope)->GetNode() == node &&
                                   static_cast<const SQLizerSyntheticScope*>(scope)->IsWriteDistinct();
    if (isWrappedDistinct || (setOperation != nullptr && setOperation->IsAllOptPresent())) {
        word += " ALL";
    }
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), word, text);
    text += " ";
}

bool SQLizerBase::IsExpandSyntheticQueryScopeSelectList(AENode*) {
    return m_options->IsPresent(SQLIZER_OPT_SELECT_ITEM_ALIAS);
}

void SQLizerBase::GenerateSyntheticQueryScope(AENode* node, std::string& text) {
    auto* scope = static_cast<SQLizerSyntheticScope*>(m_tracker->GetScopeOf(node));
    std::string alias = scope->GetAlias();
    QuoteAlias(alias);
    const bool isOuter = scope->IsParenthesized();
    const bool isInner = scope->IsSourceParenthesized();
    if (isOuter) {
        text += " (";
    }
    AENode* parent = node->GetParent();
    const bool isParentInOtherScope = parent != nullptr && m_tracker->GetScopeOf(parent) != scope;
    const bool isParentBlock = IsSQLizerNodeOfType(parent, SQLEngine::AE_NT_DISTINCT) ||
                               IsSQLizerNodeOfType(parent, SQLEngine::AE_NT_PROJECT) ||
                               IsSQLizerTopOrTopNSort(parent);
    if (!(isParentInOtherScope && isParentBlock)) {
        text += " SELECT ";
    }
    if (scope->IsWriteDistinct() && !IsSQLizerNodeOfType(parent, SQLEngine::AE_NT_DISTINCT)) {
        text += "DISTINCT ";
    }
    if (scope->IsJoinOperand()) {
        m_tracker->EnterSyntheticScope(node);
        m_clauses.Push(CLAUSE_SELECT_LIST);
        // A join whose columns no block above reads still needs a select list: a constant one.
        if (scope->GetAdditionalSelectItems().empty()) {
            text += "1";
        }
        GenerateAdditionalSelectItems(true, text);
        m_clauses.Pop();
    } else {
        GenerateExpandedSelectList(node, alias, text);
        m_tracker->EnterSyntheticScope(node);
    }
    text += " FROM ";
    if (isInner) {
        text += " (";
    }
    std::string deferred;
    GenerateDeferredJoinConditions(deferred);
    AppendVisited(node, text);
    text += " ";
    if (isInner) {
        text += " )";
    }
    text += deferred;
    if (isOuter) {
        text += " )";
    }
    if (m_options->IsPresent(SQLIZER_OPT_SUBQUERY_ALIAS_AS)) {
        text += "AS ";
    }
    text += alias;
}

void SQLizerBase::GenerateExpandedSelectList(AENode* node, const std::string& qualifier, std::string& text) {
    AENode* relation = node;
    while (relation != nullptr && relation->IsRelationalExpr() &&
           !IsSQLizerNodeOfType(relation, SQLEngine::AE_NT_PROJECT)) {
        AERelationalExpr* expr = relation->GetAsRelationalExpr();
        if (!expr->IsBinaryRelationalExpr() && !expr->IsUnaryRelationalExpr()) {
            break;
        }
        relation = relation->GetChild(0);
    }
    if (!IsExpandSyntheticQueryScopeSelectList(node) ||
        !IsSQLizerNodeOfType(relation, SQLEngine::AE_NT_PROJECT)) {
        text += "*";
        return;
    }
    m_clauses.Push(CLAUSE_SELECT_LIST);
    AEValueList* list = relation->GetAsRelationalExpr()->GetAsProject()->GetProjectionList();
    // A sort's keys that the query does not select stay inside.
    const uint64_t count =
        std::min<uint64_t>(list->GetNumChildren(), node->GetAsRelationalExpr()->GetColumnCount());
    for (uint64_t i = 0; i < count; ++i) {
        AENode* item = list->GetChild(i);
        text += i == 0 ? " " : ", ";
        text += qualifier;
        text += ".";
        std::string alias;
        if (m_aliases->GetAliasFromScopes(item, m_tracker->GetCurrentScope(), alias)) {
            QuoteAlias(alias);
            text += alias;
        } else {
            AppendVisited(item, text);
        }
        std::string own;
        if (m_aliases->GetOwnAlias(item, own)) {
            QuoteAlias(own);
            text += " ";
            text += own;
        }
    }
    GenerateAdditionalSelectItems(count == 0, text);
    m_clauses.Pop();
}

void SQLizerBase::HandleTableConstructor(AERelationalExpr* node, std::string& text) {
    text += "(";
    AppendVisited(node->GetChild(0), text);
    text += ")";
}

// ---- Statements ----

void SQLizerBase::HandleAlterTable(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleCreateIndex(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleCreateTable(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleCreateView(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleDropIndex(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleDropTable(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleDropView(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleGrant(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleInsert(AEStatement* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleInsertDefaults(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleProcedure(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleRevoke(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleSetCatalog(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleSetSchema(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}
void SQLizerBase::HandleDefault(AEValueExpr* node, std::string& text) {
    // A server table's columns have no default of their own: DEFAULT in a VALUES row of an INSERT is
    // NULL. Anywhere else it has no meaning.
    const AENode* row = node->GetParent();
    if (IsSQLizerNodeOfType(row, SQLEngine::AE_NT_VALUE_LIST) &&
        IsSQLizerNodeOfType(row->GetParent(), SQLEngine::AE_NT_INSERTION_TABLE)) {
        text += "NULL";
        return;
    }
    DefaultHandle(node, text);
}
void SQLizerBase::HandleProcedureCall(AENode* node, std::string& text) {
    DefaultHandle(node, text);
}

void SQLizerBase::DefaultHandle(AENode*, std::string&) {
    ThrowSEInvalidOperation("SQLizerBase::DefaultHandle", kSQLizerUnit, __LINE__);
}

// A DELETE without WHERE carries the constant TRUE as its condition; it is written without one.
void SQLizerBase::HandleSearchedDelete(AEStatement* node, std::string& text) {
    m_clauses.Push(CLAUSE_UPDATE_TARGET);
    text += "DELETE FROM ";
    HandleTable(node->GetChild(0)->GetAsRelationalExpr(), text);
    AENode* condition = node->GetNumChildren() > 1 ? node->GetChild(1) : nullptr;
    if (condition != nullptr && !IsSQLizerNodeOfType(condition, SQLEngine::AE_NT_BOOLEAN_TRUE)) {
        text += " WHERE ";
        AppendVisited(condition, text);
    }
    m_clauses.Pop();
}

void SQLizerBase::HandleSearchedUpdate(AEStatement* node, std::string& text) {
    m_clauses.Push(CLAUSE_UPDATE_TARGET);
    text += "UPDATE ";
    HandleTable(node->GetChild(0)->GetAsRelationalExpr(), text);
    text += " ";
    AppendVisited(node->GetChild(1), text);
    AENode* condition = node->GetNumChildren() > 2 ? node->GetChild(2) : nullptr;
    if (condition != nullptr && !IsSQLizerNodeOfType(condition, SQLEngine::AE_NT_BOOLEAN_TRUE)) {
        text += " WHERE ";
        AppendVisited(condition, text);
    }
    m_clauses.Pop();
}

void SQLizerBase::HandleSetClauseList(AENode* node, std::string& text) {
    m_clauses.Push(CLAUSE_SET_LIST);
    const uint64_t count = node->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        text += i == 0 ? " SET " : ", ";
        AppendVisited(node->GetChild(i), text);
    }
    m_clauses.Pop();
}

void SQLizerBase::HandleSetClause(AENode* node, std::string& text) {
    AppendVisited(node->GetChild(0), text);
    text += " = ";
    AppendVisited(node->GetChild(1), text);
}

// ---- Values ----

void SQLizerBase::HandleAdd(AENode* node, std::string& text) {
    text += '(';
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), "+", text);
    text += ')';
}

void SQLizerBase::HandleSubtract(AENode* node, std::string& text) {
    text += '(';
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), "-", text);
    text += ')';
}

void SQLizerBase::HandleMultiply(AENode* node, std::string& text) {
    text += '(';
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), "*", text);
    text += ')';
}

void SQLizerBase::HandleDivide(AENode* node, std::string& text) {
    text += '(';
    GenerateBinaryOperation(node->GetChild(0), node->GetChild(1), "/", text);
    text += ')';
}

void SQLizerBase::HandleNegate(AENode* node, std::string& text) {
    text += '(';
    GenerateUnaryOperation(node->GetChild(0), "-", true, text);
    text += ')';
}

void SQLizerBase::HandleAggrFunction(AEValueExpr* node, std::string& text) {
    AEAggrFunction* function = node->GetAsAggrFunction();
    switch (function->GetAggrFunctionID()) {
    case 0:
        text += "AVG";
        break;
    case 1:
        text += "COUNT";
        break;
    case 3:
        text += "MAX";
        break;
    case 4:
        text += "MIN";
        break;
    case 7:
        text += "SUM";
        break;
    default:
        ThrowSEInvalidOperation("SQLizerBase::HandleAggrFunction", kSQLizerUnit, __LINE__);
    }
    text += "(";
    std::string quantifier;
    GenerateSetQuantifier(function->GetSetQuantifier(), quantifier);
    text += quantifier;
    AppendVisited(node->GetChild(0), text);
    text += ")";
}

void SQLizerBase::GenerateSetQuantifier(int32_t quantifier, std::string& text) {
    switch (quantifier) {
    case 0:
        text += "ALL ";
        break;
    case 1:
        text += "DISTINCT ";
        break;
    default:
        ThrowSEInvalidOperation("SQLizerBase::GenerateSetQuantifier", kSQLizerUnit, __LINE__);
    }
}

void SQLizerBase::HandleCountStarAggrFunction(AEValueExpr*, std::string& text) {
    text += "COUNT(*)";
}

void SQLizerBase::HandleColumn(AEValueExpr* node, std::string& text) {
    if (m_policy->IsQualifiedJoinColumn(node)) {
        GenerateQualifiedColumn(node, text);
        return;
    }
    std::string alias;
    if (m_aliases->GetAliasFromScopes(node, m_tracker->GetCurrentScope(), alias)) {
        QuoteAlias(alias);
        text += alias;
        return;
    }
    AEColumn* column = node->GetAsColumn();
    if (IsSQLizerNodeOfType(column->GetNamedRelationalExpr(), SQLEngine::AE_NT_SUBQUERY)) {
        WriteSubQuerySelectItem(node, text);
        return;
    }
    const int32_t clause = m_clauses.Top();
    if (clause != CLAUSE_UPDATE_TARGET && clause != CLAUSE_SET_LIST && m_tracker->IsInCurrentScope(node)) {
        WriteColumnQualifier(node, text);
        text += ".";
    }
    Support::orvex_wstring name;
    node->GetName(name);
    std::string quoted = SQLizerUtf8(name);
    QuoteIdentifier(quoted);
    text += quoted;
}

void SQLizerBase::WriteColumnQualifier(AEValueExpr* node, std::string& text) {
    AENamedRelationalExpr* relation = node->GetAsColumn()->GetNamedRelationalExpr();
    std::string alias;
    if (m_aliases->GetAlias(relation, alias)) {
        QuoteAlias(alias);
        text += alias;
        return;
    }
    QualifiedTableName name;
    relation->GetQualifiedName(name);
    std::string schema = SQLizerUtf8(name.m_schemaName);
    if (!schema.empty()) {
        QuoteIdentifier(schema);
        text += schema;
        text += ".";
    }
    std::string table = SQLizerUtf8(name.m_tableName);
    QuoteIdentifier(table);
    text += table;
}

void SQLizerBase::WriteSubQuerySelectItem(AEValueExpr* node, std::string& text) {
    AEColumn* column = node->GetAsColumn();
    AENode* item =
        SQLizerAliasManager::FindSubQuerySelectItem(column->GetNamedRelationalExpr(), column->GetColumnNum());
    if (item == nullptr) {
        ThrowSELogicError(kSQLizerUnit, __LINE__);
    }
    AppendVisited(item, text);
}

void SQLizerBase::GenerateQualifiedColumn(AEValueExpr* node, std::string& text) {
    WriteColumnQualifier(node, text);
    text += ".";
    std::string alias;
    if (m_aliases->GetAliasFromScopes(node, m_tracker->GetCurrentScope(), alias)) {
        QuoteAlias(alias);
        text += alias;
        return;
    }
    AEColumn* column = node->GetAsColumn();
    if (IsSQLizerNodeOfType(column->GetNamedRelationalExpr(), SQLEngine::AE_NT_SUBQUERY)) {
        WriteSubQuerySelectItem(node, text);
        return;
    }
    if (m_aliases->GetAlias(node, alias)) {
        QuoteAlias(alias);
        text += alias;
        return;
    }
    Support::orvex_wstring name;
    node->GetName(name);
    std::string quoted = SQLizerUtf8(name);
    QuoteIdentifier(quoted);
    text += quoted;
}

void SQLizerBase::HandleProxyColumn(AEValueExpr* node, std::string& text) {
    AENode* expression = node->GetAsProxyColumn()->GetExpression();
    if (expression == nullptr) {
        expression = dynamic_cast<AEValueExpr*>(node->GetAsProxyColumn()->GetReferencedExpr());
    }
    if (expression == nullptr) {
        ThrowSELogicError(kSQLizerUnit, __LINE__);
    }
    AppendVisited(expression, text);
}

void SQLizerBase::HandleRename(AENode* node, std::string& text) {
    AppendVisited(node->GetChild(0), text);
}

void SQLizerBase::HandleValueSubQuery(AENode* node, std::string& text) {
    text += "(";
    AppendVisited(node->GetChild(0), text);
    text += ") ";
}

void SQLizerBase::HandleValueList(AEValueList* node, std::string& text) {
    const AENode* parent = node->GetParent();
    const char* separator = IsSQLizerNodeOfType(parent, SQLEngine::AE_NT_SEARCHED_CASE) ||
                                    IsSQLizerNodeOfType(parent, SQLEngine::AE_NT_SIMPLE_CASE)
                                ? " "
                                : ", ";
    const uint64_t count = node->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        if (i != 0) {
            text += separator;
        }
        AppendVisited(node->GetChild(i), text);
    }
}

void SQLizerBase::HandleSearchedCase(AEValueExpr* node, std::string& text) {
    GenerateCase(nullptr, node->GetChild(0), node->GetNumChildren() == 2 ? node->GetChild(1) : nullptr, text);
}

void SQLizerBase::HandleSimpleCase(AEValueExpr* node, std::string& text) {
    GenerateCase(node->GetChild(0), node->GetChild(1),
                 node->GetNumChildren() == 3 ? node->GetChild(2) : nullptr, text);
}

void SQLizerBase::GenerateCase(AENode* operand, AENode* whenList, AENode* elseValue, std::string& text) {
    text += "CASE ";
    if (operand != nullptr) {
        AppendVisited(operand, text);
        text += " ";
    }
    AppendVisited(whenList, text);
    if (elseValue != nullptr) {
        text += " ELSE ";
        AppendVisited(elseValue, text);
    }
    text += " END";
}

void SQLizerBase::HandleSearchedWhenClause(AEValueExpr* node, std::string& text) {
    text += "WHEN ";
    AppendVisited(node->GetChild(0), text);
    text += " THEN ";
    AppendVisited(node->GetChild(1), text);
}

void SQLizerBase::HandleSimpleWhenClause(AEValueExpr* node, std::string& text) {
    HandleSearchedWhenClause(node, text);
}

void SQLizerBase::HandleLiteral(AEValueExpr* node, std::string& text) {
    AELiteral* literal = node->GetAsLiteral();
    const std::string value = SQLizerUtf8(literal->GetLiteralValue());
    if (literal->GetLiteralType() == 2) {
        LiteralEscapeTable::AppendQuoted(value, text);
    } else {
        text += value;
    }
}

void SQLizerBase::HandleIntervalLiteral(AEValueExpr* node, std::string& text) {
    AEIntervalLiteral* literal = node->GetAsIntervalLiteral();
    const char* qualifier = SQLizerIntervalQualifierOf(literal->GetLiteralType());
    if (qualifier == nullptr) {
        ThrowSEInvalidOperation("SQLizerBase::HandleIntervalLiteral", kSQLizerUnit, __LINE__);
    }
    const std::string value = SQLizerUtf8(literal->GetLiteralValue());
    if (!IsSQLizerIntervalText(value)) {
        throw Support::ErrorException(
            Support::DIAG_GENERAL_ERROR, kSQLizerDriverComponent,
            Support::orvex_wstring(u"QuarnInvalidLiteralText"),
            std::vector<Support::orvex_wstring>{Support::orvex_wstring(u"INTERVAL")});
    }
    text += "INTERVAL '";
    text += value;
    text += "' ";
    text += qualifier;
}

void SQLizerBase::HandleNull(AENode*, std::string& text) {
    text += "NULL";
}

void SQLizerBase::HandleParameter(AEValueExpr*, std::string& text) {
    text += "?";
}

void SQLizerBase::HandleScalarFn(AEValueExpr* node, std::string& text) {
    AEScalarFn* function = node->GetAsScalarFn();
    GenerateScalarFnName(function, text);
    text += "(";
    if (function->HasArguments()) {
        AppendVisited(function->GetArguments(), text);
    }
    text += ")";
}

void SQLizerBase::HandleAtan2Fn(AEScalarFn* node, std::string& text) {
    HandleScalarFn(node, text);
}
void SQLizerBase::HandleLeftFn(AEScalarFn* node, std::string& text) {
    HandleScalarFn(node, text);
}
void SQLizerBase::HandleRightFn(AEScalarFn* node, std::string& text) {
    HandleScalarFn(node, text);
}
void SQLizerBase::HandleCharFn(AEScalarFn* node, std::string& text) {
    HandleScalarFn(node, text);
}

void SQLizerBase::GenerateScalarFnName(AEScalarFn* node, std::string& text) {
    text += SQLizerUtf8(node->GetScalarFnName());
}

// ---- Shared writers ----

void SQLizerBase::GenerateBinaryOperation(AENode* left, AENode* right, const std::string& op,
                                          std::string& text) {
    AppendVisited(left, text);
    text += " ";
    text += op;
    text += " ";
    AppendVisited(right, text);
}

void SQLizerBase::GenerateUnaryOperation(AENode* operand, const std::string& op, bool isPrefix,
                                         std::string& text) {
    if (isPrefix) {
        text += op;
        text += " ";
        AppendVisited(operand, text);
    } else {
        AppendVisited(operand, text);
        text += " ";
        text += op;
    }
}

void SQLizerBase::QuoteAlias(std::string& alias) {
    alias.insert(0, 1, '"');
    alias += '"';
}

// Inner double quotes are doubled, so a name ends only where the generator ends it.
void SQLizerBase::QuoteIdentifier(std::string& name) {
    RefuseSQLizerNul(name);
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    name.swap(quoted);
}

void SQLizerBase::RectifyBaseTableName(std::string&, std::string&) {}

// ---- Aliases ----

bool SQLizerBase::TryGenerateAliasReference(AENode* node, std::string& text) {
    const bool isSource = m_tracker->IsScopeSource(node);
    if (!node->IsValueExpr() && !isSource) {
        return false;
    }
    const int32_t clause = m_clauses.Top();
    if (clause == CLAUSE_SELECT_LIST && m_tracker->IsCurrentScopeSelectItem(node)) {
        return false;
    }
    if (isSource && m_tracker->IsInCurrentScope(node) && clause == CLAUSE_FROM) {
        return false;
    }
    if (clause == CLAUSE_GROUP_BY) {
        return false;
    }
    if (clause != CLAUSE_ORDER_BY && m_policy->IsQualifiedJoinColumn(node)) {
        return false;
    }
    std::string alias;
    if (!m_aliases->GetAlias(node, alias)) {
        return false;
    }
    QuoteAlias(alias);
    text += alias;
    return true;
}

bool SQLizerBase::NeedsSelectListAlias(AENode* node) {
    return m_clauses.Top() == CLAUSE_SELECT_LIST && m_tracker->IsCurrentScopeSelectItem(node);
}

void SQLizerBase::AppendSelectListAlias(AENode* node, std::string& text) {
    std::string alias;
    if (m_aliases->GetOwnAlias(node, alias)) {
        QuoteAlias(alias);
        text += " AS ";
        text += alias;
    }
}

bool SQLizerBase::NeedsFromAlias(AENode* node) {
    return m_tracker->IsScopeSource(node) && m_tracker->IsInCurrentScope(node) &&
           m_clauses.Top() == CLAUSE_FROM;
}

void SQLizerBase::AppendFromAlias(AENode* node, std::string& text) {
    std::string alias;
    if (!m_aliases->GetOwnAlias(node, alias)) {
        return;
    }
    text += "  ";
    const int32_t type = node->GetNodeType();
    if ((type == SQLEngine::AE_NT_SUBQUERY && m_options->IsPresent(SQLIZER_OPT_SUBQUERY_ALIAS_AS)) ||
        (type == SQLEngine::AE_NT_TABLE && m_options->IsPresent(SQLIZER_OPT_TABLE_ALIAS_AS))) {
        text += "AS ";
    }
    QuoteAlias(alias);
    text += alias;
}

}  // namespace Orvex::SparkODBC
