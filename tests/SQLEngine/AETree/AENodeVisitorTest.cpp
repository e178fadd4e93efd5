#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SharedPtr;
using namespace Testing;

// Records the name of the Visit operation that each node reaches, and checks that the node handed
// over is the node itself.
class AENodeVisitorRecordingVisitor : public AENodeVisitor {
public:
    std::string m_visited;
    AENode* m_expected = nullptr;

#define ORVEX_RECORD(Operation, Class)                     \
    void Operation(Class* node) override {                 \
        m_visited = #Operation;                            \
        EXPECT_EQ(static_cast<AENode*>(node), m_expected); \
    }
    ORVEX_RECORD(VisitAnd, AEAnd)
    ORVEX_RECORD(VisitBooleanTrue, AEBooleanTrue)
    ORVEX_RECORD(VisitExistsPredicate, AEExistsPredicate)
    ORVEX_RECORD(VisitNot, AENot)
    ORVEX_RECORD(VisitNullPredicate, AENullPredicate)
    ORVEX_RECORD(VisitOr, AEOr)
    ORVEX_RECORD(VisitComparison, AEComparison)
    ORVEX_RECORD(VisitQuantifiedComparison, AEQuantifiedComparison)
    ORVEX_RECORD(VisitInPredicate, AEInPredicate)
    ORVEX_RECORD(VisitLikePredicate, AELikePredicate)
    ORVEX_RECORD(VisitProcedure, AEProcedure)
    ORVEX_RECORD(VisitProcedureCall, AEProcedureCall)
    ORVEX_RECORD(VisitAdd, AEAdd)
    ORVEX_RECORD(VisitSubtract, AESubtract)
    ORVEX_RECORD(VisitMultiply, AEMultiply)
    ORVEX_RECORD(VisitDivide, AEDivide)
    ORVEX_RECORD(VisitAggregate, AEAggregate)
    ORVEX_RECORD(VisitCrossJoin, AECrossJoin)
    ORVEX_RECORD(VisitDummyTable, AEDummyTable)
    ORVEX_RECORD(VisitExcept, AEExcept)
    ORVEX_RECORD(VisitJoin, AEJoin)
    ORVEX_RECORD(VisitProject, AEProject)
    ORVEX_RECORD(VisitSelect, AESelect)
    ORVEX_RECORD(VisitSubQuery, AESubQuery)
    ORVEX_RECORD(VisitTable, AETable)
    ORVEX_RECORD(VisitTableConstructor, AETableConstructor)
    ORVEX_RECORD(VisitTop, AETop)
    ORVEX_RECORD(VisitTopNSort, AETopNSort)
    ORVEX_RECORD(VisitUnion, AEUnion)
    ORVEX_RECORD(VisitInsert, AEInsert)
    ORVEX_RECORD(VisitQuery, AEQuery)
    ORVEX_RECORD(VisitSearchedDelete, AESearchedDelete)
    ORVEX_RECORD(VisitCreateIndex, AECreateIndex)
    ORVEX_RECORD(VisitCreateTable, AECreateTable)
    ORVEX_RECORD(VisitDropIndex, AEDropIndex)
    ORVEX_RECORD(VisitDropTable, AEDropTable)
    ORVEX_RECORD(VisitColumn, AEColumn)
    ORVEX_RECORD(VisitDefault, AEDefault)
    ORVEX_RECORD(VisitLiteral, AELiteral)
    ORVEX_RECORD(VisitIntervalLiteral, AEIntervalLiteral)
    ORVEX_RECORD(VisitNegate, AENegate)
    ORVEX_RECORD(VisitNull, AENull)
    ORVEX_RECORD(VisitParameter, AEParameter)
    ORVEX_RECORD(VisitProxyColumn, AEProxyColumn)
    ORVEX_RECORD(VisitRename, AERename)
    ORVEX_RECORD(VisitValueList, AEValueList)
    ORVEX_RECORD(VisitSort, AESort)
    ORVEX_RECORD(VisitAggrFunction, AEAggrFunction)
    ORVEX_RECORD(VisitCountStarAggrFunction, AECountStarAggrFunction)
#undef ORVEX_RECORD
};

// A downcast pair: true when both forms answer, false when both throw "InvalidOperation" with the
// downcast's name.
template <class Node, class Call>
bool Answers(Node* node, const char* name, Call call) {
    bool answered = false;
    try {
        answered = call(const_cast<const Node*>(node)) != nullptr;
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageParams().at(0)), name);
    }
    bool mutableAnswered = false;
    try {
        mutableAnswered = call(node) != nullptr;
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageParams().at(0)), name);
    }
    EXPECT_EQ(answered, mutableAnswered) << name;
    return answered;
}

std::set<std::string> Downcasts(AENode* node) {
    std::set<std::string> found;
    auto probe = [&found](auto* target, const char* name, auto call) {
        if (Answers(target, name, call)) {
            found.insert(name);
        }
    };
    probe(node, "GetAsBooleanExpr", [](auto* n) { return n->GetAsBooleanExpr(); });
    probe(node, "GetAsQueryOperation", [](auto* n) { return n->GetAsQueryOperation(); });
    probe(node, "GetAsRelationalExpr", [](auto* n) { return n->GetAsRelationalExpr(); });
    probe(node, "GetAsSetClause", [](auto* n) { return n->GetAsSetClause(); });
    probe(node, "GetAsSetClauseList", [](auto* n) { return n->GetAsSetClauseList(); });
    probe(node, "GetAsStatement", [](auto* n) { return n->GetAsStatement(); });
    probe(node, "GetAsValueExpr", [](auto* n) { return n->GetAsValueExpr(); });
    probe(node, "GetAsValueList", [](auto* n) { return n->GetAsValueList(); });
    if (node->IsValueExpr()) {
        AEValueExpr* v = node->GetAsValueExpr();
        probe(v, "GetAsBinaryValueExpr", [](auto* n) { return n->GetAsBinaryValueExpr(); });
        probe(v, "GetAsUnaryValueExpr", [](auto* n) { return n->GetAsUnaryValueExpr(); });
        probe(v, "GetAsAggrFunction", [](auto* n) { return n->GetAsAggrFunction(); });
        probe(v, "GetAsColumn", [](auto* n) { return n->GetAsColumn(); });
        probe(v, "GetAsCountStarAggrFunction", [](auto* n) { return n->GetAsCountStarAggrFunction(); });
        probe(v, "GetAsDefault", [](auto* n) { return n->GetAsDefault(); });
        probe(v, "GetAsLiteral", [](auto* n) { return n->GetAsLiteral(); });
        probe(v, "GetAsIntervalLiteral", [](auto* n) { return n->GetAsIntervalLiteral(); });
        probe(v, "GetAsParameter", [](auto* n) { return n->GetAsParameter(); });
        probe(v, "GetAsProxyColumn", [](auto* n) { return n->GetAsProxyColumn(); });
        probe(v, "GetAsSearchedCase", [](auto* n) { return n->GetAsSearchedCase(); });
        probe(v, "GetAsSearchedWhenClause", [](auto* n) { return n->GetAsSearchedWhenClause(); });
        probe(v, "GetAsSimpleCase", [](auto* n) { return n->GetAsSimpleCase(); });
        probe(v, "GetAsSimpleWhenClause", [](auto* n) { return n->GetAsSimpleWhenClause(); });
        probe(v, "GetAsScalarFn", [](auto* n) { return n->GetAsScalarFn(); });
    }
    if (node->IsBooleanExpr()) {
        AEBooleanExpr* b = node->GetAsBooleanExpr();
        probe(b, "GetAsBinaryBooleanExpr", [](auto* n) { return n->GetAsBinaryBooleanExpr(); });
        probe(b, "GetAsAnd", [](auto* n) { return n->GetAsAnd(); });
        probe(b, "GetAsBooleanTrue", [](auto* n) { return n->GetAsBooleanTrue(); });
        probe(b, "GetAsComparison", [](auto* n) { return n->GetAsComparison(); });
        probe(b, "GetAsExistsPredicate", [](auto* n) { return n->GetAsExistsPredicate(); });
        probe(b, "GetAsInPredicate", [](auto* n) { return n->GetAsInPredicate(); });
        probe(b, "GetAsLikePredicate", [](auto* n) { return n->GetAsLikePredicate(); });
        probe(b, "GetAsNot", [](auto* n) { return n->GetAsNot(); });
        probe(b, "GetAsNullPredicate", [](auto* n) { return n->GetAsNullPredicate(); });
        probe(b, "GetAsOr", [](auto* n) { return n->GetAsOr(); });
        probe(b, "GetAsQuantifiedComparison", [](auto* n) { return n->GetAsQuantifiedComparison(); });
    }
    if (node->IsQueryOperation()) {
        AEQueryOperation* q = node->GetAsQueryOperation();
        probe(q, "GetAsSort", [](auto* n) { return n->GetAsSort(); });
        probe(q, "GetAsTopNSort", [](auto* n) { return n->GetAsTopNSort(); });
    }
    if (node->IsRelationalExpr()) {
        AERelationalExpr* r = node->GetAsRelationalExpr();
        probe(r, "GetAsBinaryRelationalExpr", [](auto* n) { return n->GetAsBinaryRelationalExpr(); });
        probe(r, "GetAsUnaryRelationalExpr", [](auto* n) { return n->GetAsUnaryRelationalExpr(); });
        probe(r, "GetAsNamedRelationalExpr", [](auto* n) { return n->GetAsNamedRelationalExpr(); });
        probe(r, "GetAsAggregate", [](auto* n) { return n->GetAsAggregate(); });
        probe(r, "GetAsCrossJoin", [](auto* n) { return n->GetAsCrossJoin(); });
        probe(r, "GetAsDistinct", [](auto* n) { return n->GetAsDistinct(); });
        probe(r, "GetAsDummyTable", [](auto* n) { return n->GetAsDummyTable(); });
        probe(r, "GetAsExcept", [](auto* n) { return n->GetAsExcept(); });
        probe(r, "GetAsIntersect", [](auto* n) { return n->GetAsIntersect(); });
        probe(r, "GetAsJoin", [](auto* n) { return n->GetAsJoin(); });
        probe(r, "GetAsProcedure", [](auto* n) { return n->GetAsProcedure(); });
        probe(r, "GetAsProject", [](auto* n) { return n->GetAsProject(); });
        probe(r, "GetAsSelect", [](auto* n) { return n->GetAsSelect(); });
        probe(r, "GetAsSubQuery", [](auto* n) { return n->GetAsSubQuery(); });
        probe(r, "GetAsTable", [](auto* n) { return n->GetAsTable(); });
        probe(r, "GetAsTableConstructor", [](auto* n) { return n->GetAsTableConstructor(); });
        probe(r, "GetAsTop", [](auto* n) { return n->GetAsTop(); });
        probe(r, "GetAsUnion", [](auto* n) { return n->GetAsUnion(); });
        probe(r, "GetAsInsertionTable", [](auto* n) { return n->GetAsInsertionTable(); });
    }
    if (node->IsStatement()) {
        AEStatement* s = node->GetAsStatement();
        probe(s, "GetAsInsert", [](auto* n) { return n->GetAsInsert(); });
        probe(s, "GetAsQuery", [](auto* n) { return n->GetAsQuery(); });
        probe(s, "GetAsSearchedDelete", [](auto* n) { return n->GetAsSearchedDelete(); });
        probe(s, "GetAsSearchedUpdate", [](auto* n) { return n->GetAsSearchedUpdate(); });
        probe(s, "GetAsInsertDefaults", [](auto* n) { return n->GetAsInsertDefaults(); });
        probe(s, "GetAsCreateTable", [](auto* n) { return n->GetAsCreateTable(); });
        probe(s, "GetAsCreateIndex", [](auto* n) { return n->GetAsCreateIndex(); });
        probe(s, "GetAsDropIndex", [](auto* n) { return n->GetAsDropIndex(); });
        probe(s, "GetAsDropTable", [](auto* n) { return n->GetAsDropTable(); });
    }
    return found;
}

AutoPtr<AEBooleanExpr> AENodeVisitorTrue() {
    return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
}

SharedPtr<AEValueExpr> One() {
    return SharedPtr<AEValueExpr>(new AELiteral(9, orvex_wstring(u"1"), false, true));
}

AutoPtr<AEValueList> ListOfOne() {
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(One());
    return list;
}

// A procedure without parameter descriptions, answering one row count.
class BareProcedure : public DSIExtProcedure {
public:
    BareProcedure() : DSIExtProcedure(u"", u"", u"p") {}
    void Execute(const std::vector<DSIExtParameterValue*>&) override {}
    const std::vector<AutoPtr<DSIExtParameterDescription>>* GetParameters() override { return nullptr; }

protected:
    DSI::IResults* CreateResults() override { return nullptr; }
};

AutoPtr<AEProcedure> Procedure() {
    return AutoPtr<AEProcedure>(
        new AEProcedure(SharedPtr<DSIExtProcedure>(new BareProcedure()), nullptr, false));
}

AutoPtr<AERelationalExpr> Table() {
    return MakeTableNode(u"t", {u"a"});
}

AutoPtr<AERelationalExpr> Row() {
    return AutoPtr<AERelationalExpr>(new AETableConstructor(ListOfOne()));
}

AutoPtr<std::vector<AESortSpec>> Keys() {
    return AutoPtr<std::vector<AESortSpec>>(new std::vector<AESortSpec>{{0, true}});
}

struct Case {
    const char* name;
    std::function<AutoPtr<AENode>()> make;
    AENodeType nodeType;
    const char* visit;
    std::set<std::string> downcasts;
};

TEST(AENodeVisitor, EveryClassReachesItsOwnVisitAndAnswersOnlyItsOwnDowncasts) {
    TestContext context = MakeContext();
    AutoPtr<AETable> owner = MakeTableNode(u"owner", {u"a"});
    const std::set<std::string> value{"GetAsValueExpr"};
    const std::set<std::string> rel{"GetAsQueryOperation", "GetAsRelationalExpr"};
    const std::set<std::string> named{"GetAsQueryOperation", "GetAsRelationalExpr",
                                      "GetAsNamedRelationalExpr"};
    const std::set<std::string> unary{"GetAsQueryOperation", "GetAsRelationalExpr",
                                      "GetAsUnaryRelationalExpr"};
    const std::set<std::string> binary{"GetAsQueryOperation", "GetAsRelationalExpr",
                                       "GetAsBinaryRelationalExpr"};
    auto with = [](std::set<std::string> base, std::initializer_list<const char*> more) {
        base.insert(more.begin(), more.end());
        return base;
    };
    const std::vector<Case> cases = {
        {"And",
         [] { return AutoPtr<AENode>(new AEAnd(AENodeVisitorTrue(), AENodeVisitorTrue())); },
         AE_NT_AND,
         "VisitAnd",
         {"GetAsBooleanExpr", "GetAsBinaryBooleanExpr", "GetAsAnd"}},
        {"Or",
         [] { return AutoPtr<AENode>(new AEOr(AENodeVisitorTrue(), AENodeVisitorTrue())); },
         AE_NT_OR,
         "VisitOr",
         {"GetAsBooleanExpr", "GetAsBinaryBooleanExpr", "GetAsOr"}},
        {"Not",
         [] { return AutoPtr<AENode>(new AENot(AENodeVisitorTrue())); },
         AE_NT_NOT,
         "VisitNot",
         {"GetAsBooleanExpr", "GetAsNot"}},
        {"BooleanTrue",
         [] { return AutoPtr<AENode>(new AEBooleanTrue()); },
         AE_NT_BOOLEAN_TRUE,
         "VisitBooleanTrue",
         {"GetAsBooleanExpr", "GetAsBooleanTrue"}},
        {"Exists",
         [] { return AutoPtr<AENode>(new AEExistsPredicate(Table())); },
         AE_NT_EXISTS_PREDICATE,
         "VisitExistsPredicate",
         {"GetAsBooleanExpr", "GetAsExistsPredicate"}},
        {"Comparison",
         [&context] {
             return AutoPtr<AENode>(
                 new AEComparison(context.get(), AE_COMPARISON_EQ, ListOfOne(), ListOfOne()));
         },
         AE_NT_COMPARISON,
         "VisitComparison",
         {"GetAsBooleanExpr", "GetAsComparison"}},
        {"QuantifiedComparison",
         [&context] {
             return AutoPtr<AENode>(new AEQuantifiedComparison(
                 context.get(), AE_COMPARISON_GT, AE_QUANTIFIER_ALL, ListOfOne(),
                 AutoPtr<AERelationalExpr>(new AESubQuery(Table(), orvex_wstring(u""), false, false))));
         },
         AE_NT_QUANTIFIED_COMPARISON,
         "VisitQuantifiedComparison",
         {"GetAsBooleanExpr", "GetAsQuantifiedComparison"}},
        {"In",
         [&context] {
             return AutoPtr<AENode>(
                 new AEInPredicate(context.get(), ListOfOne(), AutoPtr<AENode>(ListOfOne().release())));
         },
         AE_NT_IN_PREDICATE,
         "VisitInPredicate",
         {"GetAsBooleanExpr", "GetAsInPredicate"}},
        {"Like",
         [&context] { return AutoPtr<AENode>(new AELikePredicate(context.get(), One(), One(), One())); },
         AE_NT_LIKE_PREDICATE,
         "VisitLikePredicate",
         {"GetAsBooleanExpr", "GetAsLikePredicate"}},
        {"Add", [] { return AutoPtr<AENode>(new AEAdd(nullptr, One(), One())); }, AE_NT_ADD, "VisitAdd",
         with(value, {"GetAsBinaryValueExpr"})},
        {"Subtract", [] { return AutoPtr<AENode>(new AESubtract(nullptr, One(), One())); }, AE_NT_SUBTRACT,
         "VisitSubtract", with(value, {"GetAsBinaryValueExpr"})},
        {"Multiply", [] { return AutoPtr<AENode>(new AEMultiply(nullptr, One(), One())); }, AE_NT_MULTIPLY,
         "VisitMultiply", with(value, {"GetAsBinaryValueExpr"})},
        {"Divide", [] { return AutoPtr<AENode>(new AEDivide(nullptr, One(), One())); }, AE_NT_DIVIDE,
         "VisitDivide", with(value, {"GetAsBinaryValueExpr"})},
        {"Procedure", [] { return AutoPtr<AENode>(Procedure().release()); }, AE_NT_PROCEDURE,
         "VisitProcedure", with(rel, {"GetAsProcedure"})},
        {"ProcedureCall",
         [] { return AutoPtr<AENode>(new AEProcedureCall(Procedure())); },
         AE_NT_PROCEDURE_CALL,
         "VisitProcedureCall",
         {"GetAsStatement"}},
        {"IsNull",
         [] { return AutoPtr<AENode>(new AENullPredicate(ListOfOne())); },
         AE_NT_NULL_PREDICATE,
         "VisitNullPredicate",
         {"GetAsBooleanExpr", "GetAsNullPredicate"}},
        {"Aggregate",
         [] { return AutoPtr<AENode>(new AEAggregate(Table(), nullptr, {}, ListOfOne(), TestScope())); },
         AE_NT_AGGREGATE, "VisitAggregate", with(unary, {"GetAsAggregate"})},
        {"CrossJoin", [] { return AutoPtr<AENode>(new AECrossJoin(Table(), Table())); }, AE_NT_CROSS_JOIN,
         "VisitCrossJoin", with(binary, {"GetAsCrossJoin"})},
        {"Join",
         [] {
             return AutoPtr<AENode>(new AEJoin(AE_LEFT_OUTER_JOIN, Table(), Table(), AENodeVisitorTrue()));
         },
         AE_NT_JOIN, "VisitJoin", with(binary, {"GetAsJoin"})},
        {"Union", [] { return AutoPtr<AENode>(new AEUnion(Row(), Row(), true)); }, AE_NT_UNION, "VisitUnion",
         with(binary, {"GetAsUnion"})},
        {"Except", [] { return AutoPtr<AENode>(new AEExcept(Row(), Row(), false)); }, AE_NT_EXCEPT,
         "VisitExcept", with(binary, {"GetAsExcept"})},
        {"DummyTable", [] { return AutoPtr<AENode>(new AEDummyTable()); }, AE_NT_DUMMY_TABLE,
         "VisitDummyTable", with(named, {"GetAsDummyTable"})},
        {"Table", [] { return AutoPtr<AENode>(Table().release()); }, AE_NT_TABLE, "VisitTable",
         with(named, {"GetAsTable"})},
        {"SubQuery",
         [] { return AutoPtr<AENode>(new AESubQuery(Table(), orvex_wstring(u"d"), false, true)); },
         AE_NT_SUBQUERY, "VisitSubQuery", with(named, {"GetAsSubQuery"})},
        {"Project", [] { return AutoPtr<AENode>(new AEProject(Table(), ListOfOne())); }, AE_NT_PROJECT,
         "VisitProject", with(unary, {"GetAsProject"})},
        {"Select", [] { return AutoPtr<AENode>(new AESelect(Table(), AENodeVisitorTrue())); }, AE_NT_SELECT,
         "VisitSelect", with(unary, {"GetAsSelect"})},
        {"Sort", [] { return AutoPtr<AENode>(new AESort(Table(), Keys(), 0)); }, AE_NT_SORT, "VisitSort",
         with(unary, {"GetAsSort"})},
        {"TopNSort", [] { return AutoPtr<AENode>(new AETopNSort(Table(), One(), false, Keys(), 0)); },
         AE_NT_TOP_N_SORT, "VisitTopNSort", with(unary, {"GetAsSort", "GetAsTopNSort"})},
        {"Top", [] { return AutoPtr<AENode>(new AETop(Table(), One(), false)); }, AE_NT_TOP, "VisitTop",
         with(unary, {"GetAsTop"})},
        {"TableConstructor", [] { return AutoPtr<AENode>(Row().release()); }, AE_NT_TABLE_CONSTRUCTOR,
         "VisitTableConstructor", with(rel, {"GetAsTableConstructor"})},
        {"Query",
         [] { return AutoPtr<AENode>(new AEQuery(AutoPtr<AEQueryOperation>(Table().release()))); },
         AE_NT_QUERY,
         "VisitQuery",
         {"GetAsStatement", "GetAsQuery"}},
        {"SearchedDelete",
         [] {
             return AutoPtr<AENode>(new AESearchedDelete(MakeTableNode(u"t", {u"a"}), AENodeVisitorTrue()));
         },
         AE_NT_SEARCHED_DELETE,
         "VisitSearchedDelete",
         {"GetAsStatement", "GetAsSearchedDelete"}},
        {"DropTable",
         [] { return AutoPtr<AENode>(new AEDropTable(u"c", u"", u"t")); },
         AE_NT_DROP_TABLE,
         "VisitDropTable",
         {"GetAsStatement", "GetAsDropTable"}},
        {"CreateTable",
         [] {
             std::vector<AutoPtr<TableConstraint>> none;
             return AutoPtr<AENode>(new AECreateTable(SharedPtr<TableSpecification>(new TableSpecification(
                 u"", u"", u"t", none, AutoPtr<DSI::IColumns>(new DSI::DSIResultSetColumns())))));
         },
         AE_NT_CREATE_TABLE,
         "VisitCreateTable",
         {"GetAsStatement", "GetAsCreateTable"}},
        {"CreateIndex",
         [] {
             return AutoPtr<AENode>(
                 new AECreateIndex(u"i", DSIExtIndexColumnList(), u"", 0, MakeTable(u"", u"", u"t", {u"a"})));
         },
         AE_NT_CREATE_INDEX,
         "VisitCreateIndex",
         {"GetAsStatement", "GetAsCreateIndex"}},
        {"DropIndex",
         [] { return AutoPtr<AENode>(new AEDropIndex(u"i", MakeTable(u"", u"", u"t", {u"a"}))); },
         AE_NT_DROP_INDEX,
         "VisitDropIndex",
         {"GetAsStatement", "GetAsDropIndex"}},
        {"Insert",
         [&context] {
             return AutoPtr<AENode>(new AEInsert(
                 MakeTableNode(u"t", {u"a"}), AutoPtr<AEValueList>(new AEValueList()), Row(), context.get()));
         },
         AE_NT_INSERT,
         "VisitInsert",
         {"GetAsStatement", "GetAsInsert"}},
        {"ValueList",
         [] { return AutoPtr<AENode>(ListOfOne().release()); },
         AE_NT_VALUE_LIST,
         "VisitValueList",
         {"GetAsValueList"}},
        {"Literal", [] { return AutoPtr<AENode>(new AELiteral(9, orvex_wstring(u"1"), false, true)); },
         AE_NT_LITERAL, "VisitLiteral", with(value, {"GetAsLiteral"})},
        {"IntervalLiteral",
         [] { return AutoPtr<AENode>(new AEIntervalLiteral(10, orvex_wstring(u"1"), 2, 0)); },
         AE_NT_INTERVAL_LITERAL, "VisitIntervalLiteral", with(value, {"GetAsIntervalLiteral"})},
        {"Null", [] { return AutoPtr<AENode>(new AENull()); }, AE_NT_NULL, "VisitNull", value},
        {"Default", [] { return AutoPtr<AENode>(new AEDefault()); }, AE_NT_DEFAULT, "VisitDefault",
         with(value, {"GetAsDefault"})},
        {"Parameter", [&context] { return AutoPtr<AENode>(new AEParameter(1, false, context.get())); },
         AE_NT_PARAMETER, "VisitParameter", with(value, {"GetAsParameter"})},
        {"Negate", [] { return AutoPtr<AENode>(new AENegate(One())); }, AE_NT_NEGATE, "VisitNegate",
         with(value, {"GetAsUnaryValueExpr"})},
        {"Rename", [] { return AutoPtr<AENode>(new AERename(One(), orvex_wstring(u"x"))); }, AE_NT_RENAME,
         "VisitRename", with(value, {"GetAsUnaryValueExpr"})},
        {"AggrFunction", [] { return AutoPtr<AENode>(new AEAggrFunction(1, 0, One())); }, AE_NT_AGGR_FUNCTION,
         "VisitAggrFunction", with(value, {"GetAsUnaryValueExpr", "GetAsAggrFunction"})},
        {"CountStar", [] { return AutoPtr<AENode>(new AECountStarAggrFunction()); },
         AE_NT_COUNT_STAR_AGGR_FUNCTION, "VisitCountStarAggrFunction",
         with(value, {"GetAsCountStarAggrFunction"})},
        {"Column",
         [&owner] {
             SharedPtr<AEColumn> column = MakeColumnRef(owner.get(), 0);
             return AutoPtr<AENode>(column->Clone());
         },
         AE_NT_COLUMN, "VisitColumn", with(value, {"GetAsColumn"})},
        {"ProxyColumn", [] { return AutoPtr<AENode>(new AEProxyColumn(One(), TestScope(), nullptr, 0)); },
         AE_NT_PROXY_COLUMN, "VisitProxyColumn", with(value, {"GetAsProxyColumn"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AENode> node = c.make();
        EXPECT_EQ(node->GetNodeType(), c.nodeType);
        AENodeVisitorRecordingVisitor visitor;
        visitor.m_expected = node.get();
        node->Accept(visitor);
        EXPECT_EQ(visitor.m_visited, c.visit);
        EXPECT_EQ(Downcasts(node.get()), c.downcasts);
        AutoPtr<AENode> copy(node->Clone());
        EXPECT_EQ(copy->GetNodeType(), c.nodeType);
        EXPECT_TRUE(copy->IsEqual(node.get()));
        if (c.nodeType == AE_NT_COLUMN) {
            // Columns are co-owned by the relation they name.
            node.release();
            copy.release();
        }
    }
}

TEST(AENodeVisitor, UnhandledKindsReachTheThrowingDefault) {
    AENodeVisitor visitor;
    AEBooleanTrue condition;
    ExpectInvalidOperation([&] { condition.Accept(visitor); }, "DefaultVisit");
    AEDummyTable table;
    ExpectInvalidOperation([&] { table.Accept(visitor); }, "DefaultVisit");
}

}  // namespace
}  // namespace Orvex::SQLEngine
