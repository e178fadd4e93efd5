// The statement-level entries of ETMaterializer: each statement kind to the materializer that builds its
// root, and the statements the engine does not run refused.
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "SQLEngine/Materializer/ETDdlMaterializer.h"
#include "SQLEngine/Materializer/ETDmlMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETStatementMaterializer.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kMaterializerStatementsUnit = "Materializer\\ETMaterializer";
}  // namespace

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeStatement(AEStatement* statement) {
    ETStatementMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeCreateIndex(AECreateIndex* statement) {
    ETDdlMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeCreateTable(AECreateTable* statement) {
    ETDdlMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeDropIndex(AEDropIndex* statement) {
    ETDdlMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeDropTable(AEDropTable* statement) {
    ETDdlMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeInsert(AEInsert* statement) {
    ETDmlMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeInsertDefaults(AEInsertDefaults* statement) {
    ETDmlMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeSearchedDelete(AESearchedDelete* statement) {
    ETDmlMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETStatement> ETMaterializer::MaterializeSearchedUpdate(AESearchedUpdate* statement) {
    ETDmlMaterializer materializer(this);
    return materializer.Materialize(statement);
}

Support::SharedPtr<ETQuery> ETMaterializer::MaterializeQuery(AEQuery* statement) {
    AEQueryOperation* operand = statement->GetOperand();
    if (!operand->IsRelationalExpr()) {
        ThrowSEInvalidArgument(kMaterializerStatementsUnit, __LINE__);
    }
    return Support::SharedPtr<ETQuery>(
        new ETQuery(MaterializeRelationalExpr(operand->GetAsRelationalExpr(), nullptr)));
}

Support::SharedPtr<ETProcedureCall> ETMaterializer::MaterializeProcedureCall(AEProcedureCall* statement) {
    Support::AutoPtr<ETRelationalExpr> procedure(MaterializeProcedure(statement->GetOperand()).release());
    return Support::SharedPtr<ETProcedureCall>(new ETProcedureCall(procedure));
}

void ETMaterializer::MaterializeAlterTable(AENode*) {
    ThrowSEInvalidOperation("MaterializeAlterTable", kMaterializerStatementsUnit, __LINE__);
}

void ETMaterializer::MaterializeCreateView(AENode*) {
    ThrowSEInvalidOperation("MaterializeCreateView", kMaterializerStatementsUnit, __LINE__);
}

void ETMaterializer::MaterializeDropView(AENode*) {
    ThrowSEInvalidOperation("MaterializeDropView", kMaterializerStatementsUnit, __LINE__);
}

void ETMaterializer::MaterializeGrant(AENode*) {
    ThrowSEInvalidOperation("MaterializeGrant", kMaterializerStatementsUnit, __LINE__);
}

void ETMaterializer::MaterializeRevoke(AENode*) {
    ThrowSEInvalidOperation("MaterializeRevoke", kMaterializerStatementsUnit, __LINE__);
}

void ETMaterializer::MaterializeSetCatalog(AENode*) {
    ThrowSEInvalidOperation("MaterializeSetCatalog", kMaterializerStatementsUnit, __LINE__);
}

void ETMaterializer::MaterializeSetSchema(AENode*) {
    ThrowSEInvalidOperation("MaterializeSetSchema", kMaterializerStatementsUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
