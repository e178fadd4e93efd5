// ETProcedureCall: the root of a procedure call's execution tree, over its procedure node.
#pragma once

#include "SQLEngine/ETree/Statement/ETStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETProcedure;
class ETRelationalExpr;

class ETProcedureCall : public ETStatement {
public:
    // Takes the child only when it is a procedure node; a missing child or any other node throws
    // "InvalidArgument" and the child stays with the caller.
    explicit ETProcedureCall(Support::AutoPtr<ETRelationalExpr>& child);
    ~ETProcedureCall() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 80; }
    // Only index 0; any other throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    ETProcedureCall* GetAsProcedureCall() override { return this; }

    // The procedure node, known by its node type to be one.
    ETRelationalExpr* GetProcedureNode() const { return m_child.get(); }

private:
    Support::AutoPtr<ETRelationalExpr> m_child;
};

}  // namespace Orvex::SQLEngine
