// ETQuantifiedComparison: the base of x op ANY (subquery) and x op ALL (subquery).
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETComplexBooleanExpr.h"

namespace Orvex::SQLEngine {

class ETQuantifiedComparison : public ETComplexBooleanExpr {
public:
    static constexpr int32_t kAll = 0;
    static constexpr int32_t kAny = 1;

    // As ETComplexBooleanExpr. A quantifier other than kAll or kAny throws "InvalidArgument": a
    // corrupted one must not quietly become ALL.
    ETQuantifiedComparison(int32_t quantifier, Support::SqlTypeMetadata* metadata,
                           Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 13; }
    Support::orvex_wstring GetLogString() const override;

    int32_t GetQuantifier() const { return m_quantifier; }

protected:
    // "<name> ANY" or "<name> ALL".
    Support::orvex_wstring MakeLogString(const char16_t* name) const;

private:
    int32_t m_quantifier;
};

}  // namespace Orvex::SQLEngine
