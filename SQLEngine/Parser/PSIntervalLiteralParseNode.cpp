#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex::SQLEngine {

namespace {

// Entry n is literal type PS_LT_INTERVAL_YEAR + n.
constexpr const char16_t* kIntervalNames[] = {
    u"Year Interval",        u"Year-Month Interval",  u"Month Interval",      u"Day Interval",
    u"Day-Hour Interval",    u"Day-Minute Interval",  u"Day-Second Interval", u"Hour Interval",
    u"Hour-Minute Interval", u"Hour-Second Interval", u"Minute Interval",     u"Minute-Second Interval",
    u"Second Interval",
};
static_assert(sizeof(kIntervalNames) / sizeof(kIntervalNames[0]) ==
              PS_LT_INTERVAL_SECOND - PS_LT_INTERVAL_YEAR + 1);

}  // namespace

PSIntervalLiteralParseNode::PSIntervalLiteralParseNode(PSLiteralType literalType,
                                                       const Support::orvex_wstring& text,
                                                       int32_t leadingPrecision, int32_t fractionalPrecision)
    : PSParseNode(text),
      m_literalType(literalType),
      m_leadingPrecision(leadingPrecision),
      m_fractionalPrecision(fractionalPrecision) {}

PSIntervalLiteralParseNode::~PSIntervalLiteralParseNode() = default;

void PSIntervalLiteralParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitIntervalLiteralParseNode(this);
}

Support::orvex_wstring PSIntervalLiteralParseNode::GetLogString() const {
    Support::orvex_wstring line = u"PS_DT_INTERVAL_LITERAL: " + GetText() + u"; ";
    if (m_literalType >= PS_LT_INTERVAL_YEAR && m_literalType <= PS_LT_INTERVAL_SECOND) {
        line += kIntervalNames[m_literalType - PS_LT_INTERVAL_YEAR];
    }
    return line;
}

PSParseNode* PSIntervalLiteralParseNode::Clone() const {
    return new PSIntervalLiteralParseNode(m_literalType, GetText(), m_leadingPrecision,
                                          m_fractionalPrecision);
}

}  // namespace Orvex::SQLEngine
