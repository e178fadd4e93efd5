// ETStatementMaterializer: the entry of materialization: finds the kind of one optimized algebra
// statement and has the materializer build the root of its execution tree.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEStatement;
class ETMaterializer;
class ETStatement;

// Made on the stack for one Materialize call. The statements the engine does not run are refused with
// "InvalidOperation"; a node that is not a statement reaches DefaultVisit, which throws.
class ETStatementMaterializer : public AENodeVisitor {
public:
    // A null materializer throws "InvalidArgument".
    explicit ETStatementMaterializer(ETMaterializer* materializer);
    ~ETStatementMaterializer() override;

    // The statement is the executor context's current one while it is materialized and never after,
    // also when materializing throws; a second statement while one is current is refused there. A
    // null statement throws "InvalidArgument".
    Support::SharedPtr<ETStatement> Materialize(AEStatement* statement);

    void VisitAlterTable(AENode* node) override;
    void VisitCreateIndex(AECreateIndex* node) override;
    void VisitCreateTable(AECreateTable* node) override;
    void VisitCreateView(AENode* node) override;
    void VisitDropIndex(AEDropIndex* node) override;
    void VisitDropTable(AEDropTable* node) override;
    void VisitDropView(AENode* node) override;
    void VisitGrant(AENode* node) override;
    void VisitInsert(AEInsert* node) override;
    void VisitInsertDefaults(AEInsertDefaults* node) override;
    void VisitQuery(AEQuery* node) override;
    void VisitRevoke(AENode* node) override;
    void VisitSearchedDelete(AESearchedDelete* node) override;
    void VisitSearchedUpdate(AESearchedUpdate* node) override;
    void VisitSetCatalog(AENode* node) override;
    void VisitSetSchema(AENode* node) override;
    void VisitProcedureCall(AEProcedureCall* node) override;

private:
    ETMaterializer* m_materializer;
    Support::SharedPtr<ETStatement> m_result;
};

}  // namespace Orvex::SQLEngine
