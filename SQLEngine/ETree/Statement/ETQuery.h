// ETQuery: the root of a query's execution tree, over the relational node that yields its rows.
#pragma once

#include "SQLEngine/ETree/Statement/ETStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETRelationalExpr;

class ETQuery : public ETStatement {
public:
    // A null child throws "InvalidArgument".
    explicit ETQuery(Support::AutoPtr<ETRelationalExpr> child);
    ~ETQuery() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 81; }
    // Only index 0; any other throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    ETQuery* GetAsQuery() override { return this; }

    ETRelationalExpr* GetRelationalRoot() const { return m_child.get(); }

private:
    Support::AutoPtr<ETRelationalExpr> m_child;
};

}  // namespace Orvex::SQLEngine
