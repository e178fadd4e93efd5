// ExpressionTestMaterializer: the engine's materializer with its leaves (columns, proxy columns,
// literals, NULL, aggregate functions), its boolean connectives and the plain relational nodes (base
// table, projection, selection) built here, so that the comparison, arithmetic and aggregation
// operations are tried on their own, over the harness's scripted tables.
#pragma once

#include <utility>

#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"
#include "SQLEngine/ETree/Value/ETAggrFnFactory.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/MakeNewLiteral.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/Materializer/ExpressionHarness.h"

namespace Orvex::SQLEngine::Testing {

class ExpressionTestMaterializer : public ETOrvexMaterializer {
public:
    // Base tables read the harness's rows.
    ExpressionTestMaterializer(DSIExtExecutorContext* context, ExpressionHarness* harness)
        : ETOrvexMaterializer(context), m_harness(harness) {}

    Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable* node, IPushDownContainer*) override {
        Support::AutoPtr<ETRelationalExpr> table = m_harness->MakeSource(*node);
        node->SetETRelationalExpr(table.get());
        return table;
    }
    Support::AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* node, IPushDownContainer*) override {
        Support::AutoPtr<ETRelationalExpr> input = MaterializeRelationalExpr(node->GetOperand(), nullptr);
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
    Support::SharedPtr<ETValueExpr> MaterializeProxyColumn(AEProxyColumn* node) override {
        ETRelationalExpr* relation = node->GetETRelationalExpr();
        if (relation == nullptr) {
            relation = node->GetRelationalExpr()->GetAsRelationalExpr()->GetETRelationalExpr();
        }
        return Support::SharedPtr<ETValueExpr>(new ETColumnRef(relation, node->GetColumnNum()));
    }
    Support::SharedPtr<ETValueExpr> MaterializeAggrFunction(AEAggrFunction* node) override {
        return ETAggrFnFactory::MakeNewAggrFn(*node, MaterializeValueExpr(node->GetOperand()),
                                              GetExecutorContext()->GetCancelFlag(),
                                              *GetExecutorContext()->GetDataEngineContext());
    }
    Support::SharedPtr<ETValueExpr> MaterializeCountStarAggrFunction(AECountStarAggrFunction*) override {
        return Support::SharedPtr<ETValueExpr>(new ETCountStarAggrFn());
    }

    Support::AutoPtr<ETBooleanExpr> MaterializeNot(AENot* node) override {
        return Support::AutoPtr<ETBooleanExpr>(new ETNot(MaterializeBooleanExpr(node->GetOperand())));
    }
    Support::AutoPtr<ETBooleanExpr> MaterializeOr(AEOr* node) override {
        Support::AutoPtr<ETBooleanExpr> left = MaterializeBooleanExpr(node->GetLeftOperand());
        return Support::AutoPtr<ETBooleanExpr>(
            new ETOr(std::move(left), MaterializeBooleanExpr(node->GetRightOperand())));
    }
    Support::SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* node) override {
        ETRelationalExpr* relation = node->GetSourceRelation();
        if (relation == nullptr) {
            relation = node->GetNamedRelationalExpr()->GetETRelationalExpr();
        }
        return Support::SharedPtr<ETValueExpr>(new ETColumnRef(relation, node->GetColumnNum()));
    }
    Support::SharedPtr<ETValueExpr> MaterializeLiteral(AELiteral* node) override {
        return SQLEngine::MakeNewLiteral(node->GetLiteralValue(), *node->GetMetadata());
    }
    Support::SharedPtr<ETValueExpr> MaterializeNull(AENull*) override {
        return Support::SharedPtr<ETValueExpr>(new ETNull());
    }

private:
    ExpressionHarness* m_harness;
};

}  // namespace Orvex::SQLEngine::Testing
