#include "SQLEngine/Materializer/ETMaterializerUtils.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"
#include "tests/SQLEngine/Materializer/MaterializerTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;
using Support::SqlTypeMetadata;

struct UtilsTypeSpec {
    int16_t sqlType;
    uint64_t length = 0;
    int16_t precision = -1;
    int16_t scale = -1;
    bool isUnsigned = false;
};

Support::AutoPtr<SqlTypeMetadata> UtilsType(const UtilsTypeSpec& spec) {
    Support::AutoPtr<SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(spec.sqlType, spec.isUnsigned,
                                                                                0);
    if (spec.length != 0) {
        type->SetLengthOrIntervalPrecision(spec.length);
    }
    if (spec.precision >= 0) {
        type->SetPrecision(spec.precision);
    }
    if (spec.scale >= 0) {
        type->SetScale(spec.scale);
    }
    return type;
}

constexpr int16_t kUtilsVarBinary = -3;
constexpr int16_t kUtilsDecimal = 3;
constexpr int16_t kUtilsIntervalDay = 103;

TEST(ETMaterializerUtils, TypesAgreeOnCodeAndEncodingForTextAndOnTheMeasuresThatShapeTheValueElse) {
    struct TypePairCase {
        const char* name;
        UtilsTypeSpec expected;
        UtilsTypeSpec actual;
        bool same;
    };
    const TypePairCase cases[] = {
        {"VARCHAR lengths differ", {DSI::Testing::kVarChar, 5}, {DSI::Testing::kVarChar, 20}, true},
        {"CHAR against VARCHAR", {DSI::Testing::kChar, 5}, {DSI::Testing::kVarChar, 5}, false},
        {"DECIMAL scales differ", {kUtilsDecimal, 0, 10, 2}, {kUtilsDecimal, 0, 10, 3}, false},
        {"DECIMAL alike", {kUtilsDecimal, 0, 10, 2}, {kUtilsDecimal, 0, 10, 2}, true},
        {"INTEGER against unsigned",
         {DSI::Testing::kInteger},
         {DSI::Testing::kInteger, 0, -1, -1, true},
         false},
        {"DOUBLE alike", {DSI::Testing::kDouble}, {DSI::Testing::kDouble}, true},
        // A column's length and an expression's byte count describe one INTEGER or DOUBLE value.
        {"INTEGER lengths differ", {DSI::Testing::kInteger, 10}, {DSI::Testing::kInteger, 4}, true},
        {"DOUBLE lengths differ", {DSI::Testing::kDouble, 53}, {DSI::Testing::kDouble, 8}, true},
        {"VARBINARY lengths differ", {kUtilsVarBinary, 5}, {kUtilsVarBinary, 10}, false},
        {"interval leading precisions differ", {kUtilsIntervalDay, 2}, {kUtilsIntervalDay, 5}, false},
    };
    for (const TypePairCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ETMaterializerUtils::IsSameType(*UtilsType(c.expected), *UtilsType(c.actual)), c.same);
    }

    Support::AutoPtr<SqlTypeMetadata> narrow = UtilsType({DSI::Testing::kVarChar, 5});
    Support::AutoPtr<SqlTypeMetadata> other = UtilsType({DSI::Testing::kVarChar, 5});
    other->SetEncoding(narrow->GetEncoding() == Support::ENC_UTF8 ? Support::ENC_UTF16_LE
                                                                  : Support::ENC_UTF8);
    EXPECT_FALSE(ETMaterializerUtils::IsSameType(*narrow, *other));
}

TEST(ETMaterializerUtils, ValueIsConvertedOnlyWhenItsTypeDiffersFromTheExpectedOne) {
    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    AEValueExpr* literal = session.SelectItem("SELECT '12' FROM t");
    ASSERT_NE(literal, nullptr);
    Support::SharedPtr<ETValueExpr> value = materializer.MaterializeValueExpr(literal);
    ETValueExpr* original = value.Get();

    Support::AutoPtr<SqlTypeMetadata> longer = UtilsType({literal->GetMetadata()->GetSqlType(), 40});
    ETMaterializerUtils::ConvertValueIfNeeded(literal, *longer, value,
                                              session.Executor().GetWarningListener());
    EXPECT_EQ(value.Get(), original);

    Support::AutoPtr<SqlTypeMetadata> integer = UtilsType({DSI::Testing::kInteger});
    ETMaterializerUtils::ConvertValueIfNeeded(literal, *integer, value,
                                              session.Executor().GetWarningListener());
    ASSERT_NE(value.Get(), original);
    EXPECT_EQ(value->GetNodeType(), 19);
    EXPECT_EQ(ReadFixedValue<int32_t>(*value, DSI::Testing::kInteger), 12);
}

TEST(ETMaterializerUtils, RelationIsWrappedOnlyForTheColumnsWhoseTypesDiffer) {
    MaterializerSession session;
    AERelationalExpr* table = session.FirstRelation("SELECT a, b FROM t", AE_NT_TABLE);
    ASSERT_NE(table, nullptr);
    Support::IWarningListener* listener = session.Executor().GetWarningListener();
    Support::AutoPtr<SqlTypeMetadata> integer = UtilsType({DSI::Testing::kInteger});
    Support::AutoPtr<SqlTypeMetadata> bigint = UtilsType({DSI::Testing::kBigInt});

    auto rows = [] {
        return Support::AutoPtr<ETRelationalExpr>(
            new ScriptedRows(2, {{CellOf<int32_t>(7), CellOf<int32_t>(-9)}}));
    };
    Support::AutoPtr<ETRelationalExpr> relation = rows();
    ETRelationalExpr* original = relation.get();
    ETMaterializerUtils::ConvertColumnsIfNeeded({integer.get(), integer.get()}, table, relation, listener);
    EXPECT_EQ(relation.get(), original);
    ETMaterializerUtils::ConvertSubqueryColumnIfNeeded(*integer, table, relation, listener);
    EXPECT_EQ(relation.get(), original);

    ETMaterializerUtils::ConvertColumnsIfNeeded({integer.get(), bigint.get()}, table, relation, listener);
    ASSERT_NE(relation.get(), original);
    EXPECT_EQ(relation->GetNodeType(), 43);
    relation->Open(0);
    ETMoveRequest next{2, 1};
    ASSERT_TRUE(relation->Move(next));
    EXPECT_EQ(ReadInt(*relation, 0), 7);
    ETDataRequest wide = MakeRequest(DSI::Testing::kBigInt);
    ResetCell(wide);
    relation->RetrieveData(1, wide);
    int64_t converted = 0;
    std::memcpy(&converted, wide.GetSqlData()->GetBuffer(), sizeof converted);
    EXPECT_EQ(converted, -9);

    Support::AutoPtr<ETRelationalExpr> subquery = rows();
    ETMaterializerUtils::ConvertSubqueryColumnIfNeeded(*bigint, table, subquery, listener);
    EXPECT_EQ(subquery->GetNodeType(), 43);
}

TEST(ETMaterializerUtils, ArgumentsAreConvertedToTheirExpectedTypesAndExtraOnesPassAsTheyAre) {
    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    AEValueList* arguments = session.SelectList("SELECT '5', 'x', 'y' FROM t");
    ASSERT_NE(arguments, nullptr);
    std::vector<Support::AutoPtr<SqlTypeMetadata>> expected;
    expected.push_back(UtilsType({DSI::Testing::kInteger}));
    expected.push_back(nullptr);

    Support::AutoPtr<ETValueList> list =
        ETMaterializerUtils::MaterializeArgumentList(materializer, arguments, expected);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetEntry(0)->GetNodeType(), 19);
    EXPECT_EQ(ReadFixedValue<int32_t>(*list->GetEntry(0), DSI::Testing::kInteger), 5);
    EXPECT_EQ(list->GetEntry(1), arguments->GetValue(1)->GetETValueExpr());
    EXPECT_EQ(list->GetEntry(2), arguments->GetValue(2)->GetETValueExpr());
}

TEST(ETMaterializerUtils, CallLeavingOutTheReturnValueLinesItsArgumentsUpOnePlaceLater) {
    struct ShiftCase {
        const char* sql;
        // The node type of the last argument: the CHAR literal meets CHAR when shifted, INTEGER if not.
        bool lastConverted;
    };
    const ShiftCase cases[] = {
        {"{CALL p(?, 'x')}", false},
        {"{CALL p(1, 'x')}", true},
        {"{? = CALL p(?, 'x')}", false},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.sql);
        MaterializerSession session;
        session.Engine().AddProcedure(Support::SharedPtr<DSIExtProcedure>(new MaterializerTestProcedure()));
        ETOrvexMaterializer materializer(&session.Executor());
        AENode* node = session.First(c.sql, AE_NT_PROCEDURE);
        ASSERT_NE(node, nullptr);
        AEProcedure* procedure = node->GetAsRelationalExpr()->GetAsProcedure();
        session.Executor().SetStatement(session.LastStatement());
        Support::AutoPtr<ETValueList> list = ETMaterializerUtils::MaterializeArgumentList(
            materializer, procedure->GetArguments(), procedure->GetExpectedArgMetadata());
        session.Executor().SetStatement(nullptr);
        ASSERT_GT(list->GetCount(), 0u);
        EXPECT_EQ(list->GetEntry(list->GetCount() - 1)->GetNodeType() == 19, c.lastConverted);
    }
}

// The algebra tables of the statement, given execution nodes of their own.
class JoinedTables {
public:
    JoinedTables(MaterializerSession& session, const std::string& sql) : m_statement(session.Statement(sql)) {
        for (AETreeWalker walker(m_statement); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == AE_NT_TABLE) {
                m_nodes.emplace_back(new ETDummyTable());
                node->GetAsRelationalExpr()->SetETRelationalExpr(m_nodes.back().get());
                m_tables.push_back(node->GetAsRelationalExpr());
            }
        }
    }

    AEStatement* m_statement;
    std::vector<AERelationalExpr*> m_tables;
    std::vector<Support::AutoPtr<ETRelationalExpr>> m_nodes;
};

TEST(ETMaterializerUtils, ColumnOffsetInAJoinCountsTheColumnsBeforeTheRelation) {
    MaterializerSession session;
    JoinedTables joined(session, "SELECT * FROM t CROSS JOIN u INNER JOIN v ON u.a = v.a WHERE t.b = 1");
    ASSERT_EQ(joined.m_tables.size(), 3u);
    AERelationalExpr* root =
        AEUtils::FindFirstNodeOfType(joined.m_statement, AE_NT_SELECT)->GetAsRelationalExpr();
    const uint16_t expectedOffsets[] = {0, 2, 4};
    for (size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        uint16_t offset = 0;
        EXPECT_TRUE(ETMaterializerUtils::FindColumnOffsetInJoin(root, joined.m_nodes[index].get(), offset));
        EXPECT_EQ(offset, expectedOffsets[index]);
    }
    ETDummyTable elsewhere;
    uint16_t offset = 0;
    EXPECT_FALSE(ETMaterializerUtils::FindColumnOffsetInJoin(root, &elsewhere, offset));
    EXPECT_EQ(offset, 0);
}

TEST(ETMaterializerUtils, RebindingToAJoinMovesColumnsOfItsTablesToTheirPlaceInTheJoinedRow) {
    MaterializerSession session;
    JoinedTables joined(session, "SELECT * FROM t CROSS JOIN u WHERE u.c = t.b OR t.a = 1");
    ASSERT_EQ(joined.m_tables.size(), 2u);
    AERelationalExpr* join =
        AEUtils::FindFirstNodeOfType(joined.m_statement, AE_NT_CROSS_JOIN)->GetAsRelationalExpr();
    AENode* condition = AEUtils::FindFirstNodeOfType(joined.m_statement, AE_NT_OR);
    ASSERT_NE(condition, nullptr);
    AENode* leftAlone = AEUtils::FindFirstNodeOfType(condition->GetChild(1), AE_NT_COMPARISON);
    ETDummyTable joinedNode;

    ETMaterializerUtils::RebindColumnsToJoin(condition, leftAlone, join, &joinedNode);

    std::vector<std::pair<ETRelationalExpr*, uint16_t>> seen;
    for (AETreeWalker walker(condition); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_COLUMN) {
            AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
            seen.emplace_back(column->GetSourceRelation(), column->GetColumnNum());
        }
    }
    // u.c is column 1 of u, behind t's two; t.b stays column 1; t.a lies in the subtree left alone.
    const std::vector<std::pair<ETRelationalExpr*, uint16_t>> expected = {
        {&joinedNode, 3}, {&joinedNode, 1}, {nullptr, 0}};
    EXPECT_EQ(seen, expected);
}

TEST(ETMaterializerUtils, ProxyColumnsOfAnExpressionGetTheRelationAndScope) {
    MaterializerSession session;
    AERelationalExpr* first = session.FirstRelation("SELECT a FROM t", AE_NT_TABLE);
    AEValueList* select = session.SelectList("SELECT a, c FROM u");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(select, nullptr);
    AEValueList list;
    AEProxyColumn* proxies[2];
    for (uint16_t index = 0; index < 2; ++index) {
        Support::SharedPtr<AEProxyColumn> proxy(new AEProxyColumn(
            Support::SharedPtr<AEValueExpr>(select->GetValue(index)->Clone()), nullptr, nullptr, index));
        proxies[index] = proxy.Get();
        list.AddNode(proxy);
    }
    AEQueryScope* scope = select->GetValue(0)->GetAsColumn()->GetQueryScope();
    ASSERT_NE(scope, nullptr);
    ETMaterializerUtils::SetProxyColumnsRelation(&list, first);
    ETMaterializerUtils::SetProxyColumnsScope(&list, scope);
    for (AEProxyColumn* proxy : proxies) {
        EXPECT_EQ(proxy->GetRelationalExpr(), first);
        EXPECT_EQ(proxy->GetQueryScope(), scope);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
