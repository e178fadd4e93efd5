// ETDdlMaterializer: the execution roots of CREATE and DROP of tables and indexes, made from what the
// algebra statement settled, together with the data-engine context they use at execution.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEStatement;
class ETMaterializer;
class ETStatement;

// Made on the stack for one Materialize call. Other statement kinds reach DefaultVisit, which throws
// "InvalidOperation".
class ETDdlMaterializer : public AENodeVisitor {
public:
    // A null materializer throws "InvalidArgument".
    explicit ETDdlMaterializer(ETMaterializer* materializer);
    ~ETDdlMaterializer() override;

    // A null statement throws "InvalidArgument".
    Support::SharedPtr<ETStatement> Materialize(AEStatement* statement);

    void VisitCreateIndex(AECreateIndex* node) override;
    void VisitCreateTable(AECreateTable* node) override;
    void VisitDropIndex(AEDropIndex* node) override;
    void VisitDropTable(AEDropTable* node) override;

private:
    ETMaterializer* m_materializer;
    Support::SharedPtr<ETStatement> m_result;
};

}  // namespace Orvex::SQLEngine
