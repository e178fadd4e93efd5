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

// Statement-level entries.

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeStatement(AEStatement*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeCreateIndex(AECreateIndex*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeCreateTable(AECreateTable*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeDropIndex(AEDropIndex*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeDropTable(AEDropTable*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeInsert(AEInsert*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeInsertDefaults(AEInsertDefaults*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeSearchedDelete(AESearchedDelete*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeSearchedUpdate(AESearchedUpdate*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETQuery> ETMaterializer::MaterializeQuery(AEQuery*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETProcedureCall> ETMaterializer::MaterializeProcedureCall(AEProcedureCall*) {
    ThrowFeatureNotSupported();
}

void ETMaterializer::MaterializeAlterTable(AENode*) {
    ThrowSEInvalidOperation("MaterializeAlterTable", kMaterializerUnit, __LINE__);
}

void ETMaterializer::MaterializeCreateView(AENode*) {
    ThrowSEInvalidOperation("MaterializeCreateView", kMaterializerUnit, __LINE__);
}

void ETMaterializer::MaterializeDropView(AENode*) {
    ThrowSEInvalidOperation("MaterializeDropView", kMaterializerUnit, __LINE__);
}

void ETMaterializer::MaterializeGrant(AENode*) {
    ThrowSEInvalidOperation("MaterializeGrant", kMaterializerUnit, __LINE__);
}

void ETMaterializer::MaterializeRevoke(AENode*) {
    ThrowSEInvalidOperation("MaterializeRevoke", kMaterializerUnit, __LINE__);
}

void ETMaterializer::MaterializeSetCatalog(AENode*) {
    ThrowSEInvalidOperation("MaterializeSetCatalog", kMaterializerUnit, __LINE__);
}

void ETMaterializer::MaterializeSetSchema(AENode*) {
    ThrowSEInvalidOperation("MaterializeSetSchema", kMaterializerUnit, __LINE__);
}

// End of the statement-level entries.

}  // namespace Orvex::SQLEngine
