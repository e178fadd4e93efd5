// ETDmlMaterializer: the execution roots of INSERT, INSERT DEFAULT VALUES, searched UPDATE and DELETE,
// and the execution node of one SET clause. Sub-trees go through the materializer's dispatchers.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEStatement;
class ETMaterializer;
class ETRelationalExpr;
class ETSetClause;
class ETStatement;
class ETTable;

// Made on the stack for one call. Other statement kinds reach DefaultVisit, which throws
// "InvalidOperation".
class ETDmlMaterializer : public AENodeVisitor {
public:
    // A null materializer throws "InvalidArgument".
    explicit ETDmlMaterializer(ETMaterializer* materializer);
    ~ETDmlMaterializer() override;

    // A null statement throws "InvalidArgument".
    Support::SharedPtr<ETStatement> Materialize(AEStatement* statement);
    // The clause's value, converted to its column's type where that differs. A null clause throws
    // "InvalidArgument".
    Support::SharedPtr<ETSetClause> MaterializeSetClause(AESetClause* clause);
    // Whether the node is a base table, cached or not. A null node throws "InvalidArgument".
    static bool IsBaseTable(ETRelationalExpr* node);

    void VisitInsert(AEInsert* node) override;
    void VisitInsertDefaults(AEInsertDefaults* node) override;
    void VisitSearchedDelete(AESearchedDelete* node) override;
    void VisitSearchedUpdate(AESearchedUpdate* node) override;

private:
    // Always a plain table over the data engine's result: a cached table would replay rows from its
    // copy while the writes land wherever the source's cursor stands.
    Support::AutoPtr<ETTable> MaterializeTarget(AETable* table);
    // The rows to insert, read whole first when they read the target, in the target columns' types.
    Support::AutoPtr<ETRelationalExpr> MaterializeInsertSource(AEInsert* node);

    ETMaterializer* m_materializer;
    Support::SharedPtr<ETStatement> m_result;
};

}  // namespace Orvex::SQLEngine
