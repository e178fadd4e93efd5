// ExpressionTestMaterializer: the engine's materializer with its leaves (columns, literals, NULL) and
// its boolean connectives built here, so that the comparison, arithmetic and aggregation operations
// are tried on their own, over the harness's scripted tables.
#pragma once

#include <utility>

#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/MakeNewLiteral.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine::Testing {

class ExpressionTestMaterializer : public ETOrvexMaterializer {
public:
    explicit ExpressionTestMaterializer(DSIExtExecutorContext* context) : ETOrvexMaterializer(context) {}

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
};

}  // namespace Orvex::SQLEngine::Testing
