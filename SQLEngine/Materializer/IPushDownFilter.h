// IPushDownFilter: one WHERE or ON conjunct offered to the relational nodes below it while the tree is
// materialized.
#pragma once

namespace Orvex::SQLEngine {

class AEBooleanExpr;

class IPushDownFilter {
public:
    virtual ~IPushDownFilter() = default;

    // Not owned by the caller.
    virtual AEBooleanExpr* GetCondition() const = 0;
    // A consumer below evaluates the conjunct itself: the node above no longer does. Never undone.
    virtual void SetPushedDown() = 0;
    virtual bool IsPushedDown() const = 0;
};

}  // namespace Orvex::SQLEngine
