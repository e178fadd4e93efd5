// ETPushDownFilter: a conjunct offered below as written, marked once a node below takes it over.
#pragma once

#include "SQLEngine/Materializer/IPushDownFilter.h"

namespace Orvex::SQLEngine {

class ETPushDownFilter : public IPushDownFilter {
public:
    // The condition belongs to the algebra tree, which outlives the filter; null throws
    // "InvalidArgument".
    explicit ETPushDownFilter(AEBooleanExpr* condition);

    AEBooleanExpr* GetCondition() const override { return m_condition; }
    void SetPushedDown() override { m_isPushedDown = true; }
    bool IsPushedDown() const override { return m_isPushedDown; }

private:
    AEBooleanExpr* m_condition;
    bool m_isPushedDown = false;
};

}  // namespace Orvex::SQLEngine
