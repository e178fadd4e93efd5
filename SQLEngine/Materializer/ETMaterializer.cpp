#include "SQLEngine/Materializer/ETMaterializer.h"

#include <cstdint>

#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETBooleanExprMaterializer.h"
#include "SQLEngine/Materializer/ETPredicateWarningListener.h"
#include "SQLEngine/Materializer/ETRelationalExprMaterializer.h"
#include "SQLEngine/Materializer/ETValueExprMaterializer.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kMaterializerUnit = "Materializer\\ETMaterializer";
// One level of materialization (entry, dispatcher, visit, operation) takes the stack of a few levels of
// the tree's own recursive operations.
constexpr uint32_t kMaterializerLevelWeight = 4;
}  // namespace

ETMaterializer::ETMaterializer(DSIExtExecutorContext* executorContext)
    : m_executorContext(executorContext), m_functorFactory(nullptr), m_collatorFactory(nullptr) {
    if (executorContext == nullptr) {
        ThrowSEInvalidArgument(kMaterializerUnit, __LINE__);
    }
    DSIExtCustomBehaviorProvider* provider =
        executorContext->GetDataEngineContext()->GetCustomBehaviorProvider();
    m_functorFactory = provider->GetFunctorFactory();
    m_collatorFactory = provider->GetCollatorFactory();
}

ETMaterializer::~ETMaterializer() = default;

// Every sub-tree passes here, so a tree of any depth (a long OR chain, nested CASEs) is materialized
// on a bounded share of the caller's stack.
Support::AutoPtr<ETBooleanExpr> ETMaterializer::MaterializeBooleanExpr(AEBooleanExpr* node) {
    ++m_conditionDepth;
    // Undone on a throw too: the materializer stays usable after a failed operation.
    struct Leave {
        int32_t& depth;
        ~Leave() { --depth; }
    } leave{m_conditionDepth};
    return AEStackExtender::Run<kMaterializerLevelWeight>([this, node] {
        ETBooleanExprMaterializer dispatcher(this);
        return dispatcher.Materialize(node);
    });
}

Support::IWarningListener* ETMaterializer::GetConversionListener() const {
    if (m_conditionDepth > 0) {
        return &ETPredicateWarningListener::GetInstance();
    }
    return m_executorContext->GetWarningListener();
}

Support::AutoPtr<ETRelationalExpr> ETMaterializer::MaterializeRelationalExpr(AERelationalExpr* node,
                                                                             IPushDownContainer* container) {
    return AEStackExtender::Run<kMaterializerLevelWeight>([this, node, container] {
        ETRelationalExprMaterializer dispatcher(this, container);
        return dispatcher.Materialize(node);
    });
}

Support::SharedPtr<ETValueExpr> ETMaterializer::MaterializeValueExpr(AEValueExpr* node) {
    return AEStackExtender::Run<kMaterializerLevelWeight>([this, node] {
        ETValueExprMaterializer dispatcher(this);
        return dispatcher.Materialize(node);
    });
}

Support::AutoPtr<ETValueList> ETMaterializer::MaterializeValueList(AEValueList* list) {
    if (list == nullptr) {
        ThrowSEInvalidArgument(kMaterializerUnit, __LINE__);
    }
    Support::AutoPtr<ETValueList> result(new ETValueList());
    for (uint64_t index = 0; index < list->GetNumChildren(); ++index) {
        result->AddNode(MaterializeValueExpr(list->GetValue(index)));
    }
    return result;
}

Support::AutoPtr<ETSetClauseList> ETMaterializer::MaterializeSetClauseList(AESetClauseList* list) {
    if (list == nullptr) {
        ThrowSEInvalidArgument(kMaterializerUnit, __LINE__);
    }
    Support::AutoPtr<ETSetClauseList> result(new ETSetClauseList());
    for (uint64_t index = 0; index < list->GetNumChildren(); ++index) {
        result->AddNode(MaterializeSetClause(list->GetChild(index)->GetAsSetClause()));
    }
    return result;
}

// Statement-level entries: in ETMaterializerStatements.cpp.

}  // namespace Orvex::SQLEngine
