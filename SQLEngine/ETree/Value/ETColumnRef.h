// ETColumnRef: a column of the row a relational node of the same tree stands on.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/ETValueLeaf.h"

namespace Orvex::SQLEngine {

class ETRelationalExpr;

// The relational node is not owned: it belongs to the same tree and outlives the reference.
class ETColumnRef : public ETValueLeaf {
public:
    // A null node throws "InvalidArgument". The column counts from 0.
    ETColumnRef(ETRelationalExpr* relation, uint16_t column);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 18; }
    // Throws "InvalidOperation" ("GetChild").
    ETNode* GetChild(uint64_t index) override;
    // The column's qualified name, or for an unnamed column the node's log text and its number.
    Support::orvex_wstring GetLogString() const override;
    // The relational node's answer for the column, in the same request.
    bool RetrieveData(ETDataRequest& request) override;
    const ETColumnRef* GetAsColumnRef() const override { return this; }
    ETColumnRef* GetAsColumnRef() override { return this; }

    ETRelationalExpr* GetRelation() const { return m_relation; }
    uint16_t GetColumnNumber() const { return m_column; }

private:
    ETRelationalExpr* m_relation;
    uint16_t m_column;
};

}  // namespace Orvex::SQLEngine
