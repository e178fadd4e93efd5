// AEColumn: a column of a named relation as the statement names it, after name resolution; it
// describes itself as the column it refers to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "SQLEngine/AETree/AEColumnForwarderT.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

class AENamedRelationalExpr;
class AEQueryScope;
class ETRelationalExpr;
struct AEColumnInfo;

// Every column is registered with its named relation, which holds a count on it: a column lives at
// least as long as its relation. The column holds the relation by plain pointer and never
// unregisters on destruction.
class AEColumn : public AEColumnForwarderT<AETerminalExprT<AEValueExpr>> {
public:
    // Needs a scope, a relation and a column number; refuses with "InvalidArgument" before
    // registering.
    explicit AEColumn(const AEColumnInfo& info);
    // Registers the copy with the same relation.
    AEColumn(const AEColumn& other);

    void Accept(AENodeVisitor& visitor) override;
    // Registered like its source, but not materialized: no source relation.
    AEColumn* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Same column number, same named relation and same source relation (by identity).
    bool IsEqualIgnoringChildren(const AENode* other) const override;
    const AEColumn* GetAsColumn() const override;
    AEColumn* GetAsColumn() override;

    uint16_t GetColumnNum() const { return m_columnNumber; }
    // Touches neither the check nor the registration.
    void SetColumnNum(uint16_t columnNumber) { m_columnNumber = columnNumber; }
    AENamedRelationalExpr* GetNamedRelationalExpr() const { return m_namedRelation; }
    // Moves the registration from the old relation to the new one; null throws "InvalidArgument".
    void SetNamedRelationalExpr(AENamedRelationalExpr* relation);
    AEQueryScope* GetQueryScope() const { return m_queryScope; }
    bool IsOuterReference() const { return m_isOuterReference; }
    ETRelationalExpr* GetSourceRelation() const { return m_sourceRelation; }
    void SetSourceRelation(ETRelationalExpr* relation) { m_sourceRelation = relation; }
    // An outer join's column when the column is read through one (its rows are padded with NULLs);
    // the named relation's otherwise.
    DSI::IColumn* GetReferencedColumn() const;
    // Where the named relation last registered the column, so that it finds the registration at once.
    size_t GetReferenceSlot() const { return m_referenceSlot; }
    void SetReferenceSlot(size_t slot) { m_referenceSlot = slot; }

private:
    DSI::IColumn* GetForwardedColumn() const override { return GetReferencedColumn(); }

    AEQueryScope* m_queryScope;
    AENamedRelationalExpr* m_namedRelation;
    ETRelationalExpr* m_sourceRelation;
    uint16_t m_columnNumber;
    bool m_isOuterReference;
    size_t m_referenceSlot = 0;
};

}  // namespace Orvex::SQLEngine
