// PSIntervalLiteralParseNode: an interval literal: its string, its interval literal type (10..22) and
// its precisions.
#pragma once

#include <cstdint>

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class PSIntervalLiteralParseNode final : public PSParseNode {
public:
    PSIntervalLiteralParseNode(PSLiteralType literalType, const Support::orvex_wstring& text,
                               int32_t leadingPrecision, int32_t fractionalPrecision);
    ~PSIntervalLiteralParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_INTERVAL_LITERAL; }
    void Accept(IParseTreeVisitor& visitor) override;
    PSLiteralType GetLiteralType() const override { return m_literalType; }
    // "PS_DT_INTERVAL_LITERAL: ", the text, "; " and the interval's name ("Day-Second Interval"); nothing
    // after "; " for a type outside 10..22.
    Support::orvex_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

    int32_t GetLeadingPrecision() const { return m_leadingPrecision; }
    int32_t GetFractionalPrecision() const { return m_fractionalPrecision; }

private:
    PSLiteralType m_literalType;
    int32_t m_leadingPrecision;
    int32_t m_fractionalPrecision;
};

}  // namespace Orvex::SQLEngine
