// AERelationalExpr: the base of every node that produces rows: downcasts to each relational class,
// qualified column lookup, the registry of the column references that name it, the outer-join operand
// flag and the links to its execution-tree node and to the node it was copied from.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/Value/QualifiedColumnName.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEColumn;
struct AEColumnInfo;
class DSIExtIndexMetadataList;
class IIndexMetadataList;
class ETRelationalExpr;
class AEAggregate;
class AEBinaryRelationalExpr;
class AECrossJoin;
class AEDistinct;
class AEDummyTable;
class AEExcept;
class AEInsertionTable;
class AEIntersect;
class AEJoin;
class AENamedRelationalExpr;
class AEProcedure;
class AEProject;
class AESelect;
class AESubQuery;
class AETable;
class AETableConstructor;
class AETop;
class AEUnaryRelationalExpr;
class AEUnion;

// AEIntersect has no class: INTERSECT is never built, so GetAsIntersect always throws.
class AERelationalExpr : public AEQueryOperation {
public:
    ~AERelationalExpr() override;

    AERelationalExpr* Clone() const override = 0;

    bool IsRelationalExpr() const override;
    const AERelationalExpr* GetAsRelationalExpr() const override;
    AERelationalExpr* GetAsRelationalExpr() override;

    virtual bool IsBinaryRelationalExpr() const;
    virtual const AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() const;
    virtual AEBinaryRelationalExpr* GetAsBinaryRelationalExpr();
    virtual bool IsUnaryRelationalExpr() const;
    virtual const AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() const;
    virtual AEUnaryRelationalExpr* GetAsUnaryRelationalExpr();
    virtual bool IsNamedRelationalExpr() const;
    virtual const AENamedRelationalExpr* GetAsNamedRelationalExpr() const;
    virtual AENamedRelationalExpr* GetAsNamedRelationalExpr();
    virtual void SetIsOuterJoinOperand(bool isOuterJoinOperand);
    virtual bool IsOuterJoinOperand() const;
    // Fills the relation and column number of the info when found. The base refuses with
    // "InvalidOperation": only named relations and joins answer a column lookup.
    virtual bool FindQColumn(const QualifiedColumnName& name, bool caseSensitive, AEColumnInfo& out_info);
    virtual const AEAggregate* GetAsAggregate() const;
    virtual AEAggregate* GetAsAggregate();
    virtual const AECrossJoin* GetAsCrossJoin() const;
    virtual AECrossJoin* GetAsCrossJoin();
    virtual const AEDistinct* GetAsDistinct() const;
    virtual AEDistinct* GetAsDistinct();
    virtual const AEDummyTable* GetAsDummyTable() const;
    virtual AEDummyTable* GetAsDummyTable();
    virtual const AEExcept* GetAsExcept() const;
    virtual AEExcept* GetAsExcept();
    virtual const AEIntersect* GetAsIntersect() const;
    virtual AEIntersect* GetAsIntersect();
    virtual const AEJoin* GetAsJoin() const;
    virtual AEJoin* GetAsJoin();
    virtual const AEProcedure* GetAsProcedure() const;
    virtual AEProcedure* GetAsProcedure();
    virtual const AEProject* GetAsProject() const;
    virtual AEProject* GetAsProject();
    virtual const AESelect* GetAsSelect() const;
    virtual AESelect* GetAsSelect();
    virtual const AESubQuery* GetAsSubQuery() const;
    virtual AESubQuery* GetAsSubQuery();
    virtual const AETable* GetAsTable() const;
    virtual AETable* GetAsTable();
    virtual const AETableConstructor* GetAsTableConstructor() const;
    virtual AETableConstructor* GetAsTableConstructor();
    virtual const AETop* GetAsTop() const;
    virtual AETop* GetAsTop();
    virtual const AEUnion* GetAsUnion() const;
    virtual AEUnion* GetAsUnion();
    virtual const AEInsertionTable* GetAsInsertionTable() const;
    virtual AEInsertionTable* GetAsInsertionTable();
    // Each registration holds one count on the column; the same column may be registered twice.
    virtual void AddColumnReference(AEColumn* column);
    virtual const std::vector<Support::SharedPtr<AEColumn>>& GetColumnReferences() const;
    // Removes one registration of the column, if any; the others may change places.
    virtual void RemoveColumnReference(AEColumn* column);
    // On this node's registered columns and on those of every relational node below, not entering
    // value or boolean children (subqueries of conditions keep their own sources).
    virtual void SetColumnsSourceRelation(ETRelationalExpr* relation);
    // 0-based among the output columns; tables pass it to their data-engine result.
    virtual void SetDataNeeded(uint16_t column, bool isNeeded) = 0;
    // The indexes the relation offers; owned by the relation. Only a table has any: the base answers
    // an empty list of its own.
    virtual IIndexMetadataList* GetIndexMetadataList();

    // Not owned; null before materialization.
    void SetETRelationalExpr(ETRelationalExpr* relation) { m_etRelationalExpr = relation; }
    ETRelationalExpr* GetETRelationalExpr() const { return m_etRelationalExpr; }
    // The node this one was copy-constructed from; never dereferenced here.
    AERelationalExpr* GetCopySource() const { return m_copySource; }

protected:
    AERelationalExpr();
    // The copy records its source, keeps the outer-join flag and starts with no registrations.
    AERelationalExpr(const AERelationalExpr& other);

private:
    ETRelationalExpr* m_etRelationalExpr = nullptr;
    AERelationalExpr* m_copySource = nullptr;
    std::vector<Support::SharedPtr<AEColumn>> m_columnReferences;
    // Made on first request, so that building and cloning trees costs no list per node.
    Support::AutoPtr<DSIExtIndexMetadataList> m_indexMetadataList;
    bool m_isOuterJoinOperand = false;
};

}  // namespace Orvex::SQLEngine
