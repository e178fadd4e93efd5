// ETCountAggrFn: COUNT(expr), the number of the group's rows whose operand is not NULL.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"

namespace Orvex::SQLEngine {

class ETCountAggrFn : public ETAggregateFn {
public:
    // Any operand type: only its NULL flag is looked at.
    ETCountAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata);

    Support::orvex_wstring GetLogString() const override;
    void Reset() override { m_count = 0; }
    void Update() override { m_count += RetrieveOperand() ? 1 : 0; }
    // Never NULL: an empty group counts 0.
    bool RetrieveData(ETDataRequest& request) override { return WriteValue<uint64_t>(request, m_count); }

private:
    uint64_t m_count = 0;
};

}  // namespace Orvex::SQLEngine
