// AEProxyColumn: output column n of another relational node, typically an expression moved into a
// projection of its own; until that relation is set the proxy answers for the expression itself.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEColumnForwarderT.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEQueryOperation;
class AEQueryScope;
class ETRelationalExpr;

class AEProxyColumn : public AEColumnForwarderT<AETerminalExprT<AEValueExpr>> {
public:
    // Refuses with "InvalidArgument" an empty expression, and a relation given with a column number
    // not below its column count. The proxy does not register with the relation.
    AEProxyColumn(Support::SharedPtr<AEValueExpr> expression, AEQueryScope* queryScope,
                  AEQueryOperation* relation, uint16_t columnNumber);
    // A copy is a pure reference to column n of the relation: no expression, no execution relation.
    AEProxyColumn(const AEProxyColumn& other);

    void Accept(AENodeVisitor& visitor) override;
    AEProxyColumn* Clone() const override;
    AENodeType GetNodeType() const override;
    // Needs a relation ("LogicError" otherwise).
    Support::orvex_wstring GetLogString() const override;
    // Same column number and same relation (by identity).
    bool IsEqualIgnoringChildren(const AENode* other) const override;
    const AEProxyColumn* GetAsProxyColumn() const override;
    AEProxyColumn* GetAsProxyColumn() override;

    // Possibly none (a copy).
    virtual AEValueExpr* GetExpression() const;

    AEQueryOperation* GetRelationalExpr() const { return m_relation; }
    void SetRelationalExpr(AEQueryOperation* relation) { m_relation = relation; }
    ETRelationalExpr* GetETRelationalExpr() const { return m_etRelation; }
    void SetETRelationalExpr(ETRelationalExpr* relation) { m_etRelation = relation; }
    AEQueryScope* GetQueryScope() const { return m_queryScope; }
    void SetQueryScope(AEQueryScope* queryScope) { m_queryScope = queryScope; }
    uint16_t GetColumnNum() const { return m_columnNumber; }
    // Column n of the relation once one is set, else the expression. With neither there is nothing
    // to describe: "InvalidAET".
    DSI::IColumn* GetReferencedExpr() const;

private:
    DSI::IColumn* GetForwardedColumn() const override { return GetReferencedExpr(); }

    AEQueryScope* m_queryScope;
    ETRelationalExpr* m_etRelation = nullptr;
    Support::SharedPtr<AEValueExpr> m_expression;
    AEQueryOperation* m_relation;
    uint16_t m_columnNumber;
};

}  // namespace Orvex::SQLEngine
