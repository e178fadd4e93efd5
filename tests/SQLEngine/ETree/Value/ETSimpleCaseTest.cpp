#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETSimpleCase.h"
#include "SQLEngine/ETree/Value/ETSimpleWhenClause.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {
namespace {

constexpr int16_t kSimpleCaseSmallInt = 5;
constexpr int16_t kSimpleCaseInteger = 4;
constexpr int16_t kSimpleCaseVarChar = 12;

class SimpleCaseWarnings : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState, int32_t, const Support::orvex_wstring&, int64_t, int32_t) override {}
};

// A CASE over a scripted operand of operandType, compared in comparisonType with WHEN values given as
// cells (std::nullopt is the NULL keyword); clause i yields "r<i>", the ELSE "else" unless absent.
struct SimpleCaseFixture {
    SimpleCaseFixture(int16_t operandType, int16_t comparisonType,
                      const std::vector<ScriptedCell>& whenValues, bool hasElse, bool isEmptyNull = false) {
        operand = Support::SharedPtr<ScriptedValue>(new ScriptedValue);
        Support::AutoPtr<ETValueList> clauses(new ETValueList);
        std::vector<Support::AutoPtr<Support::SqlTypeMetadata>> types;
        std::vector<Support::AutoPtr<DSI::DSIColumnMetadata>> columns;
        for (size_t i = 0; i < whenValues.size(); ++i) {
            Support::SharedPtr<ETValueExpr> whenValue(
                whenValues[i] ? static_cast<ETValueExpr*>(new ScriptedValue(whenValues[i])) : new ETNull);
            results.emplace_back(new ScriptedValue(ScriptedTextCell("r" + std::to_string(i))));
            clauses->AddNode(Support::SharedPtr<ETValueExpr>(
                new ETSimpleWhenClause(whenValue, Support::SharedPtr<ETValueExpr>(results.back()))));
            types.push_back(ComparisonType(comparisonType));
            columns.emplace_back(new DSI::DSIColumnMetadata);
        }
        if (hasElse) {
            elseValue = Support::SharedPtr<ScriptedValue>(new ScriptedValue(ScriptedTextCell("else")));
        }
        ETSimpleCaseServices services;
        services.functorFactory = &functors;
        services.collatorFactory = &collators;
        services.warningListener = &warnings;
        services.isEmptyNull = isEmptyNull;
        node = Support::SharedPtr<ETSimpleCase>(new ETSimpleCase(
            operand, std::move(clauses), elseValue, services, *ComparisonType(operandType), types, columns));
    }

    std::string Read(ScriptedCell operandCell) {
        operand->Set(std::move(operandCell));
        ResetCell(cell);
        EXPECT_FALSE(node->RetrieveData(cell));
        return cell.GetSqlData()->IsNull() ? "NULL" : Bytes(*cell.GetSqlData());
    }

    DSIExtFunctorFactory functors;
    DSIExtCollatorFactory collators;
    SimpleCaseWarnings warnings;
    Support::SharedPtr<ScriptedValue> operand;
    std::vector<Support::SharedPtr<ScriptedValue>> results;
    Support::SharedPtr<ScriptedValue> elseValue;
    Support::SharedPtr<ETSimpleCase> node;
    ETDataRequest cell = MakeRequest(kSimpleCaseVarChar, false, 100);
};

TEST(ETSimpleCase, TakesTheFirstEqualWhenValue) {
    struct SimpleCaseRow {
        int16_t operandType;
        int16_t comparisonType;
        std::vector<ScriptedCell> whenValues;
        bool hasElse;
        bool isEmptyNull;
        ScriptedCell operand;
        std::string expected;
    };
    const ScriptedCell one = CellOf<int32_t>(1);
    const ScriptedCell two = CellOf<int32_t>(2);
    const std::vector<SimpleCaseRow> rows = {
        {kSimpleCaseInteger, kSimpleCaseInteger, {one, two, two}, true, false, two, "r1"},
        {kSimpleCaseInteger, kSimpleCaseInteger, {one, two}, true, false, CellOf<int32_t>(3), "else"},
        {kSimpleCaseInteger, kSimpleCaseInteger, {one, two}, false, false, CellOf<int32_t>(3), "NULL"},
        // x = NULL is unknown, whether x is NULL or not.
        {kSimpleCaseInteger, kSimpleCaseInteger, {std::nullopt, one}, true, false, std::nullopt, "else"},
        {kSimpleCaseInteger, kSimpleCaseInteger, {std::nullopt, one}, true, false, one, "r1"},
        // The operand is converted to the clauses' type before it is compared.
        {kSimpleCaseSmallInt,
         kSimpleCaseInteger,
         {one, CellOf<int32_t>(-2)},
         true,
         false,
         CellOf<int16_t>(-2),
         "r1"},
        // Character values compare through the collation, trailing blanks aside.
        {kSimpleCaseVarChar,
         kSimpleCaseVarChar,
         {ScriptedTextCell("b"), ScriptedTextCell("a")},
         true,
         false,
         ScriptedTextCell("a  "),
         "r1"},
        // With empty-is-NULL an empty WHEN value meets a NULL operand; without it nothing does.
        {kSimpleCaseVarChar, kSimpleCaseVarChar, {ScriptedTextCell("")}, true, true, std::nullopt, "r0"},
        {kSimpleCaseVarChar, kSimpleCaseVarChar, {ScriptedTextCell("")}, true, false, std::nullopt, "else"},
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const SimpleCaseRow& row = rows[r];
        SimpleCaseFixture fixture(row.operandType, row.comparisonType, row.whenValues, row.hasElse,
                                  row.isEmptyNull);
        fixture.node->Open();
        EXPECT_EQ(fixture.Read(row.operand), row.expected) << "row " << r;
    }
}

TEST(ETSimpleCase, ReadsTheOperandOncePerValue) {
    SimpleCaseFixture fixture(kSimpleCaseInteger, kSimpleCaseInteger,
                              {CellOf<int32_t>(1), CellOf<int32_t>(2), CellOf<int32_t>(3)}, true);
    fixture.node->Open();
    EXPECT_EQ(fixture.Read(CellOf<int32_t>(9)), "else");
    EXPECT_EQ(fixture.operand->m_retrievals, 1);
    // The next value, say of the next row, reads the operand again.
    EXPECT_EQ(fixture.Read(CellOf<int32_t>(3)), "r2");
    EXPECT_EQ(fixture.operand->m_retrievals, 2);
    // Nor does a failure leave the old operand behind.
    fixture.results[0]->m_fails = true;
    EXPECT_THROW(fixture.Read(CellOf<int32_t>(1)), std::runtime_error);
    fixture.results[0]->m_fails = false;
    EXPECT_EQ(fixture.Read(CellOf<int32_t>(2)), "r1");
    EXPECT_EQ(fixture.operand->m_retrievals, 4);
}

TEST(ETSimpleCase, DrivesOperandClausesAndElseValue) {
    SimpleCaseFixture fixture(kSimpleCaseInteger, kSimpleCaseInteger, {CellOf<int32_t>(1), std::nullopt},
                              true);
    ETSimpleCase& node = *fixture.node;
    node.Open();
    EXPECT_TRUE(fixture.operand->m_open && fixture.results[1]->m_open && fixture.elseValue->m_open);
    EXPECT_TRUE(node.IsOpen());
    fixture.elseValue->Close();
    EXPECT_FALSE(node.IsOpen());
    node.Reset();
    EXPECT_GE(fixture.operand->m_resets, 1);
    EXPECT_EQ(fixture.results[1]->m_resets, 1);
    node.Close();
    EXPECT_FALSE(fixture.operand->m_open || fixture.results[0]->m_open);

    EXPECT_EQ(node.GetNodeType(), 33);
    EXPECT_EQ(node.GetChild(7), fixture.elseValue.Get());
    ETNode* clause = node.GetChild(0)->GetChild(0);
    EXPECT_EQ(clause->GetNodeType(), 36);
    EXPECT_EQ(clause->GetChild(1), fixture.results[0].Get());
}

TEST(ETSimpleCase, RefusesClausesWithoutTheirTypes) {
    SimpleCaseWarnings warnings;
    ETSimpleCaseServices services;
    services.warningListener = &warnings;
    Support::AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(kSimpleCaseInteger);
    Support::AutoPtr<ETValueList> clauses(new ETValueList);
    clauses->AddNode(Support::SharedPtr<ETValueExpr>(
        new ETSimpleWhenClause(Support::SharedPtr<ETValueExpr>(new ScriptedValue),
                               Support::SharedPtr<ETValueExpr>(new ScriptedValue))));
    ExpectInvalidArgument([&] {
        ETSimpleCase(Support::SharedPtr<ETValueExpr>(new ScriptedValue), std::move(clauses), nullptr,
                     services, *type, {}, {});
    });
    ExpectInvalidArgument(
        [] { ETSimpleWhenClause(nullptr, Support::SharedPtr<ETValueExpr>(new ScriptedValue)); });
}

}  // namespace
}  // namespace Orvex::SQLEngine::Testing
