#include "SQLEngine/Materializer/ETMaterializer.h"

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETBooleanExprMaterializer.h"
#include "SQLEngine/Materializer/ETRelationalExprMaterializer.h"
#include "SQLEngine/Materializer/ETValueExprMaterializer.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kMaterializerUnit = "Materializer\\ETMaterializer";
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

void ETMaterializer::ThrowFeatureNotSupported() {
    throw SESqlErrorException(SESqlError(SESqlErrorId::FeatureNotSupported));
}

Support::AutoPtr<ETBooleanExpr> ETMaterializer::MaterializeBooleanExpr(AEBooleanExpr* node) {
    ETBooleanExprMaterializer dispatcher(this);
    return dispatcher.Materialize(node);
}

Support::AutoPtr<ETRelationalExpr> ETMaterializer::MaterializeRelationalExpr(AERelationalExpr* node,
                                                                             IPushDownContainer* container) {
    ETRelationalExprMaterializer dispatcher(this, container);
    return dispatcher.Materialize(node);
}

Support::SharedPtr<ETValueExpr> ETMaterializer::MaterializeValueExpr(AEValueExpr* node) {
    ETValueExprMaterializer dispatcher(this);
    return dispatcher.Materialize(node);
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

Support::AutoPtr<ETSetClauseList> ETMaterializer::MaterializeSetClauseList(AESetClauseList*) {
    ThrowFeatureNotSupported();
}

// Statement-level entries: in ETMaterializerStatements.cpp.

}  // namespace Orvex::SQLEngine
