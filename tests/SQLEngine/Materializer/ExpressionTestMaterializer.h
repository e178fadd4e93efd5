// ExpressionTestMaterializer: the engine's materializer with the plain relational nodes (base table,
// projection, selection, subquery) built here, over the harness's scripted tables, so that the
// comparison, arithmetic and aggregation operations are tried on their own.
#pragma once

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "SQLEngine/Materializer/IPushDownContainer.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/Materializer/ExpressionHarness.h"

namespace Orvex::SQLEngine::Testing {

class ExpressionTestMaterializer : public ETOrvexMaterializer {
public:
    // Base tables read the harness's rows.
    ExpressionTestMaterializer(DSIExtExecutorContext* context, ExpressionHarness* harness)
        : ETOrvexMaterializer(context), m_harness(harness) {}

    Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable* node,
                                                        IPushDownContainer* container) override {
        if (m_onTable) {
            m_onTable(container);
        }
        Support::AutoPtr<ETRelationalExpr> table = m_harness->MakeSource(*node);
        node->SetETRelationalExpr(table.get());
        return table;
    }
    // A projection hands its container to its operand.
    Support::AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* node,
                                                          IPushDownContainer* container) override {
        Support::AutoPtr<ETRelationalExpr> input = MaterializeRelationalExpr(node->GetOperand(), container);
        Support::AutoPtr<ETRelationalExpr> project(new ETProject(
            std::move(input), MaterializeValueList(node->GetProjectionList()), node->GetProjectionList()));
        node->SetETRelationalExpr(project.get());
        return project;
    }
    Support::AutoPtr<ETRelationalExpr> MaterializeSelect(AESelect* node, IPushDownContainer*) override {
        Support::AutoPtr<ETRelationalExpr> input = MaterializeRelationalExpr(node->GetOperand(), nullptr);
        Support::AutoPtr<ETRelationalExpr> select(
            new ETSelect(std::move(input), MaterializeBooleanExpr(node->GetChild(1)->GetAsBooleanExpr())));
        node->SetETRelationalExpr(select.get());
        return select;
    }
    // A subquery is read as its operand.
    Support::AutoPtr<ETRelationalExpr> MaterializeSubQuery(AESubQuery* node, IPushDownContainer*) override {
        Support::AutoPtr<ETRelationalExpr> input =
            MaterializeRelationalExpr(node->GetChild(0)->GetAsRelationalExpr(), nullptr);
        node->SetETRelationalExpr(input.get());
        return input;
    }

    // Runs first in MaterializeTable, with the container the table was offered.
    std::function<void(IPushDownContainer* container)> m_onTable;

private:
    ExpressionHarness* m_harness;
};

// A query executor without statements, whose materializers (those made for subqueries too) are the
// test materializer over its own context.
class ExpressionTestExecutor : public DSIExtQueryExecutor {
public:
    explicit ExpressionTestExecutor(ExpressionHarness& harness)
        : ExpressionTestExecutor(harness, harness.Engine().Test().MakeContext()) {}
    ExpressionTestExecutor(ExpressionHarness& harness, Support::SharedPtr<DSIExtDataEngineContext> context)
        : DSIExtQueryExecutor(Support::AutoPtr<AEStatements>(new AEStatements()), std::move(context),
                              nullptr),
          m_harness(harness) {
        GetExecutorContext()->SetWarningListener(harness.Warnings());
    }

    Support::AutoPtr<ETMaterializer> CreateMaterializer() override {
        return Support::AutoPtr<ETMaterializer>(
            new ExpressionTestMaterializer(GetExecutorContext(), &m_harness));
    }

private:
    ExpressionHarness& m_harness;
};

// The harness, an executor over it and the materializer the tests call.
class ExpressionMaterializerFixture : public testing::Test {
protected:
    ExpressionHarness m_harness;
    ExpressionTestExecutor m_executor{m_harness};
    ExpressionTestMaterializer m_materializer{m_executor.GetExecutorContext(), &m_harness};
};

}  // namespace Orvex::SQLEngine::Testing
