#include <gtest/gtest.h>

#include "DSI/IColumns.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SharedPtr;
using namespace Testing;

// SELECT t.b AS x, u.c FROM t JOIN u ON TRUE WHERE TRUE
AutoPtr<AEQuery> JoinQuery() {
    AutoPtr<AETable> t = MakeTableNode(u"t", {u"a", u"b"});
    AutoPtr<AETable> u = MakeTableNode(u"u", {u"c"});
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(SharedPtr<AEValueExpr>(new AERename(MakeColumnRef(t.get(), 1), orvex_wstring(u"x"))));
    list->AddNode(MakeColumnRef(u.get(), 0));
    AutoPtr<AERelationalExpr> join(
        new AEJoin(AE_INNER_JOIN, std::move(t), std::move(u), AutoPtr<AEBooleanExpr>(new AEBooleanTrue())));
    AutoPtr<AERelationalExpr> select(
        new AESelect(std::move(join), AutoPtr<AEBooleanExpr>(new AEBooleanTrue())));
    AutoPtr<AEQueryOperation> project(new AEProject(std::move(select), std::move(list)));
    return AutoPtr<AEQuery>(new AEQuery(std::move(project)));
}

TEST(AEQuery, ACloneReadsItsOwnRelationsAfterTheOriginalIsGone) {
    AutoPtr<AEQuery> original = JoinQuery();
    AutoPtr<AEQuery> copy(original->Clone());
    original.reset();
    copy->Validate();
    AutoPtr<DSI::IColumns> columns = copy->GetColumns();
    ASSERT_EQ(columns->GetColumnCount(), 2);
    orvex_wstring name;
    columns->GetColumn(0)->GetName(name);
    EXPECT_EQ(Utf8(name), "x");
    columns->GetColumn(1)->GetName(name);
    EXPECT_EQ(Utf8(name), "c");
    EXPECT_EQ(columns->GetColumn(1)->GetMetadata()->GetSqlType(), 4);
    EXPECT_EQ(Utf8(columns->GetColumn(1)->GetMetadata()->GetTypeName()).empty(), false);
}

TEST(AEJoin, ColumnsConcatenateAndLookupsAskTheLeftFirst) {
    AutoPtr<AETable> t = MakeTableNode(u"t", {u"a", u"b"});
    AutoPtr<AETable> u = MakeTableNode(u"u", {u"a", u"c", u"d"});
    AETable* right = u.get();
    AEJoin join(AE_FULL_OUTER_JOIN, std::move(t), std::move(u));
    EXPECT_EQ(join.GetNumChildren(), 3u);
    EXPECT_EQ(join.GetChild(2), nullptr);
    EngineErrorParams([&] { join.Validate(); }, "InvalidAET");
    EXPECT_EQ(join.GetColumnCount(), 5);
    EXPECT_EQ(join.GetColumn(2), right->GetColumn(0));
    EXPECT_EQ(join.GetColumn(4), right->GetColumn(2));
    ExpectInvalidArgument([&] { join.GetColumn(5); });
    AEColumnInfo info;
    ASSERT_TRUE(join.FindQColumn(
        QualifiedColumnName{orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"a")},
        true, info));
    EXPECT_NE(info.m_namedRelation, right);
    ASSERT_TRUE(join.FindQColumn(
        QualifiedColumnName{orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"d")},
        true, info));
    EXPECT_EQ(info.m_namedRelation, right);
    EXPECT_EQ(info.m_columnNumber, 2);
    join.SetDataNeeded(3, true);
    EXPECT_EQ(static_cast<TestTable*>(right->GetTable().Get())->m_needed.back().first, 1);
    join.SetJoinCond(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    join.Validate();
    EXPECT_EQ(Utf8(join.GetLogString()), "AEJoin: AE_FULL_OUTER_JOIN");
    ExpectInvalidArgument([] { AEJoin bad(4, MakeTableNode(u"t", {u"a"}), MakeTableNode(u"u", {u"a"})); });
    ExpectInvalidArgument([] { AEJoin bad(-1, MakeTableNode(u"t", {u"a"}), MakeTableNode(u"u", {u"a"})); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
