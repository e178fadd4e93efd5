// ETSearchedCase: CASE WHEN condition THEN result ... ELSE result END.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETSearchedWhenClause;

// The value of the first clause whose condition is true; false and unknown both pass on to the next
// clause, and past the last to the ELSE value.
class ETSearchedCase : public ETValueExpr {
public:
    // Every entry of the list must be an ETSearchedWhenClause. A missing list, or an entry of another
    // kind, throws "InvalidArgument"; a missing ELSE value reads as NULL.
    ETSearchedCase(Support::AutoPtr<ETValueList> clauses, Support::SharedPtr<ETValueExpr> elseValue);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 33; }
    uint64_t GetNumChildren() const override { return 2; }
    // 0 the clause list, 1 the ELSE value; any other index throws "InvalidOperation".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void Reset() override;
    bool RetrieveData(ETDataRequest& request) override;

private:
    Support::SharedPtr<ETValueExpr> m_elseValue;
    Support::AutoPtr<ETValueList> m_clauses;
    // The list's entries, typed once.
    std::vector<ETSearchedWhenClause*> m_clauseNodes;
};

}  // namespace Orvex::SQLEngine
