// AEStatement: the base of every statement node, the root of each algebra tree the builders return; it
// also keeps what the execution of the statement needs alive between materialization and run.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AEParameter;
class AETable;
class AEValueExpr;
class ETParameter;
class AEAlterTable;
class AECreateIndex;
class AECreateTable;
class AECreateView;
class AEDropIndex;
class AEDropTable;
class AEDropView;
class AEGrant;
class AEInsert;
class AEInsertDefaults;
class AEProcedure;
class AEQuery;
class AERevoke;
class AESearchedDelete;
class AESearchedUpdate;
class AESetCatalog;
class AESetSchema;

// The execution state is never copied: a copy or a clone starts with none and fills its own. An
// execution works on a clone, and resets only that clone, never while an execution tree built from
// it exists.
class AEStatement : public AENode {
public:
    ~AEStatement() override;

    AEStatement* Clone() const override = 0;

    bool IsStatement() const override;
    const AEStatement* GetAsStatement() const override;
    AEStatement* GetAsStatement() override;

    // Each fails with "InvalidOperation" unless the statement is of that kind. A procedure call has
    // its own downcast pair; GetAsProcedure fails on it too.
    virtual const AEAlterTable* GetAsAlterTable() const;
    virtual AEAlterTable* GetAsAlterTable();
    virtual const AECreateIndex* GetAsCreateIndex() const;
    virtual AECreateIndex* GetAsCreateIndex();
    virtual const AECreateTable* GetAsCreateTable() const;
    virtual AECreateTable* GetAsCreateTable();
    virtual const AECreateView* GetAsCreateView() const;
    virtual AECreateView* GetAsCreateView();
    virtual const AEDropIndex* GetAsDropIndex() const;
    virtual AEDropIndex* GetAsDropIndex();
    virtual const AEDropTable* GetAsDropTable() const;
    virtual AEDropTable* GetAsDropTable();
    virtual const AEDropView* GetAsDropView() const;
    virtual AEDropView* GetAsDropView();
    virtual const AEGrant* GetAsGrant() const;
    virtual AEGrant* GetAsGrant();
    virtual const AEInsert* GetAsInsert() const;
    virtual AEInsert* GetAsInsert();
    virtual const AEInsertDefaults* GetAsInsertDefaults() const;
    virtual AEInsertDefaults* GetAsInsertDefaults();
    virtual const AEProcedure* GetAsProcedure() const;
    virtual AEProcedure* GetAsProcedure();
    virtual const AEQuery* GetAsQuery() const;
    virtual AEQuery* GetAsQuery();
    virtual const AERevoke* GetAsRevoke() const;
    virtual AERevoke* GetAsRevoke();
    virtual const AESearchedDelete* GetAsSearchedDelete() const;
    virtual AESearchedDelete* GetAsSearchedDelete();
    virtual const AESearchedUpdate* GetAsSearchedUpdate() const;
    virtual AESearchedUpdate* GetAsSearchedUpdate();
    virtual const AESetCatalog* GetAsSetCatalog() const;
    virtual AESetCatalog* GetAsSetCatalog();
    virtual const AESetSchema* GetAsSetSchema() const;
    virtual AESetSchema* GetAsSetSchema();

    // Keeps a condition the materializer took out of the tree until the next reset or destruction;
    // the caller's pointer is left empty.
    void RetainBooleanExpr(Support::AutoPtr<AEBooleanExpr> condition);
    // Keeps one more counted reference until the next reset or destruction.
    void RetainValueExpr(Support::SharedPtr<AEValueExpr> value);
    // A number registered already throws "InvalidArgument" and keeps the first node. The nodes are
    // not owned.
    void RegisterETParameter(uint16_t parameterNumber, ETParameter* parameter);
    const std::map<uint16_t, ETParameter*>& GetETParameters() const { return m_etParameters; }

    // Every parameter-marker node of the tree, in tree order, read afresh from the tree so that it
    // follows every rewrite. A marker built twice (BETWEEN, COALESCE) appears once per node, since
    // each node is bound. The nodes stay the tree's.
    std::vector<AEParameter*> GetDynamicParameters();

    // The base tables with at least one referenced column, in tree order, after marking each such
    // column as needed. Computed once, then cached for the statement's life, so each later execution
    // marks the same columns without walking the tree.
    const std::vector<AETable*>& GetTablesWithNeededColumns();

    // Drops the retained conditions and values, the parameter map, and every execution-tree link of
    // the relational and value nodes below; the table list stays.
    void ResetExecutionState();

protected:
    AEStatement() = default;
    AEStatement(const AEStatement& other);

private:
    std::vector<Support::AutoPtr<AEBooleanExpr>> m_retainedConditions;
    std::vector<Support::SharedPtr<AEValueExpr>> m_retainedValues;
    std::map<uint16_t, ETParameter*> m_etParameters;
    std::vector<AETable*> m_tables;
};

}  // namespace Orvex::SQLEngine
