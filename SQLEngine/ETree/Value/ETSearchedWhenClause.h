// ETSearchedWhenClause: one WHEN condition THEN result pair of a searched CASE.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

// Its value is the result's; the CASE asks the condition itself before reading it.
class ETSearchedWhenClause : public ETValueExpr {
public:
    // A null condition or result throws "InvalidArgument".
    ETSearchedWhenClause(Support::AutoPtr<ETBooleanExpr> condition, Support::SharedPtr<ETValueExpr> result);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 33; }
    uint64_t GetNumChildren() const override { return 2; }
    // 0 the condition, any other index the result.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void Reset() override;
    bool RetrieveData(ETDataRequest& request) override { return m_result->RetrieveData(request); }

    ETBoolean Evaluate() { return m_condition->Evaluate(); }

private:
    Support::AutoPtr<ETBooleanExpr> m_condition;
    Support::SharedPtr<ETValueExpr> m_result;
};

}  // namespace Orvex::SQLEngine
