#include "SQLEngine/AETree/Statement/AECloneValidator.h"

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::MakeColumnRef;
using Testing::MakeTableNode;

// SELECT x FROM (SELECT a AS x FROM t) AS s: the inner column names t, the outer one s.
AutoPtr<AEQuery> DerivedTableQuery(AETable*& out_table, AESubQuery*& out_derived) {
    AutoPtr<AETable> table = MakeTableNode(u"t", {u"a", u"b"});
    out_table = table.get();
    AutoPtr<AEValueList> inner(new AEValueList());
    inner->AddNode(MakeColumnRef(table.get(), 0));
    AutoPtr<AERelationalExpr> innerProject(new AEProject(std::move(table), std::move(inner)));
    AutoPtr<AESubQuery> derived(new AESubQuery(std::move(innerProject), u"s", false, false));
    out_derived = derived.get();
    AutoPtr<AEValueList> outer(new AEValueList());
    outer->AddNode(MakeColumnRef(derived.get(), 0));
    return AutoPtr<AEQuery>(
        new AEQuery(AutoPtr<AEQueryOperation>(new AEProject(std::move(derived), std::move(outer)))));
}

AEColumn* ColumnOf(AENode* project) {
    return project->GetChild(1)->GetChild(0)->GetAsValueExpr()->GetAsColumn();
}

TEST(AECloneValidator, RebindsEveryColumnIntoTheCopy) {
    AETable* table = nullptr;
    AESubQuery* derived = nullptr;
    AutoPtr<AEQuery> original = DerivedTableQuery(table, derived);
    // A statement's Clone runs the validator over its copy.
    AutoPtr<AEQuery> copy(original->Clone());

    AENode* outerProject = copy->GetChild(0);
    AENode* copiedDerived = outerProject->GetChild(0);
    AENode* innerProject = copiedDerived->GetChild(0);
    AENode* copiedTable = innerProject->GetChild(0);
    EXPECT_EQ(ColumnOf(outerProject)->GetNamedRelationalExpr(), copiedDerived->GetAsRelationalExpr());
    EXPECT_EQ(ColumnOf(innerProject)->GetNamedRelationalExpr(), copiedTable->GetAsRelationalExpr());
    EXPECT_EQ(table->GetColumnReferences().size(), 1u);
    EXPECT_EQ(copiedTable->GetAsRelationalExpr()->GetColumnReferences().size(), 1u);

    // The copy stands on its own once the original is gone (checked by the address sanitizer).
    original.reset();
    Support::orvex_wstring name;
    ColumnOf(outerProject)->GetName(name);
    ColumnOf(innerProject)->GetName(name);
    AutoPtr<AEQuery> second(copy->Clone());
    EXPECT_NE(ColumnOf(second->GetChild(0))->GetNamedRelationalExpr(), copiedDerived->GetAsRelationalExpr());
}

TEST(AECloneValidator, ProxyColumnsFollowTheCopiedUnion) {
    AutoPtr<AERelationalExpr> left(MakeTableNode(u"t", {u"a"}).release());
    AutoPtr<AERelationalExpr> right(MakeTableNode(u"u", {u"b"}).release());
    AutoPtr<AEUnion> setOperation(new AEUnion(std::move(left), std::move(right), true));
    AEUnion* unionNode = setOperation.get();
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(Support::SharedPtr<AEValueExpr>(new AEProxyColumn(
        MakeColumnRef(unionNode->GetChild(0)->GetAsRelationalExpr()->GetAsNamedRelationalExpr(), 0),
        Testing::TestScope(), unionNode, 0)));
    AutoPtr<AEQuery> original(
        new AEQuery(AutoPtr<AEQueryOperation>(new AEProject(std::move(setOperation), std::move(list)))));
    AutoPtr<AEQuery> copy(original->Clone());
    AENode* project = copy->GetChild(0);
    AEProxyColumn* proxy = project->GetChild(1)->GetChild(0)->GetAsValueExpr()->GetAsProxyColumn();
    EXPECT_EQ(proxy->GetRelationalExpr(), project->GetChild(0)->GetAsQueryOperation());
    original.reset();
    EXPECT_EQ(proxy->GetReferencedExpr()->GetMetadata()->GetSqlType(), 4);
}

TEST(AECloneValidator, RefusesAColumnWhoseRelationWasNotMet) {
    AutoPtr<AETable> elsewhere = MakeTableNode(u"u", {u"c"});
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(MakeColumnRef(elsewhere.get(), 0));
    AEQuery original(AutoPtr<AEQueryOperation>(new AEProject(MakeTableNode(u"t", {u"a"}), std::move(list))));
    Testing::ExpectEngineError([&] { AutoPtr<AEQuery> copy(original.Clone()); }, "LogicError");
    // The original was never copied from anything: registering it is refused.
    Testing::ExpectInvalidArgument([&] { AECloneValidator().Validate(&original); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
