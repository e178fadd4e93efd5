#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kPSIntervalDataTypeParseNodeUnit = "Parser\\PSIntervalDataTypeParseNode";

struct PSIntervalDataTypeParseNodeIntervalKindRow {
    const char16_t* leadingField;
    // Empty for a single-field kind; a trailing SECOND carries the fractional precision.
    const char16_t* trailingField;
    int16_t sqlType;
};

// Row n is kind n.
// clang-format off
constexpr PSIntervalDataTypeParseNodeIntervalKindRow kPSIntervalDataTypeParseNodeIntervalKinds[] = {
    {u"YEAR",   u"",       101},
    {u"YEAR",   u"MONTH",  107},
    {u"MONTH",  u"",       102},
    {u"DAY",    u"",       103},
    {u"DAY",    u"HOUR",   108},
    {u"DAY",    u"MINUTE", 109},
    {u"DAY",    u"SECOND", 110},
    {u"HOUR",   u"",       104},
    {u"HOUR",   u"MINUTE", 111},
    {u"HOUR",   u"SECOND", 112},
    {u"MINUTE", u"",       105},
    {u"MINUTE", u"SECOND", 113},
    {u"SECOND", u"",       106},
};
// clang-format on
constexpr int32_t kIntervalKindCount =
    sizeof(kPSIntervalDataTypeParseNodeIntervalKinds) / sizeof(kPSIntervalDataTypeParseNodeIntervalKinds[0]);
static_assert(kIntervalKindCount == 13);
constexpr int32_t kSecondKind = 12;

orvex_wstring InParentheses(int32_t precision) {
    // Written unsigned, as the value is stored.
    return u"(" + Support::NumberConverter::ConvertUInt32ToWString(static_cast<uint32_t>(precision)) + u")";
}

}  // namespace

PSIntervalDataTypeParseNode::PSIntervalDataTypeParseNode(int32_t intervalKind, int32_t leadingPrecision,
                                                         int32_t fractionalPrecision)
    : m_intervalKind(intervalKind),
      m_leadingPrecision(leadingPrecision),
      m_fractionalPrecision(fractionalPrecision) {
    SetStringValue(ComposeSqlText());
}

PSIntervalDataTypeParseNode::~PSIntervalDataTypeParseNode() = default;

orvex_wstring PSIntervalDataTypeParseNode::ComposeSqlText() const {
    orvex_wstring text(u"INTERVAL ");
    if (m_intervalKind < 0 || m_intervalKind >= kIntervalKindCount) {
        // Never made by the grammar: no field words, only the leading precision.
        return text + InParentheses(m_leadingPrecision);
    }
    const PSIntervalDataTypeParseNodeIntervalKindRow& row =
        kPSIntervalDataTypeParseNodeIntervalKinds[m_intervalKind];
    text += row.leadingField;
    // A lone SECOND shows its fractional precision only.
    text += InParentheses(m_intervalKind == kSecondKind ? m_fractionalPrecision : m_leadingPrecision);
    const orvex_wstring trailing(row.trailingField);
    if (trailing.GetLength() > 0) {
        text += u" TO " + trailing;
        if (trailing == orvex_wstring(u"SECOND")) {
            text += InParentheses(m_fractionalPrecision);
        }
    }
    return text;
}

void PSIntervalDataTypeParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitIntervalDataTypeParseNode(this);
}

orvex_wstring PSIntervalDataTypeParseNode::GetLogString() const {
    return u"PS_DT_INTERVAL_DATATYPE: " + GetText() + u"; ";
}

PSParseNode* PSIntervalDataTypeParseNode::Clone() const {
    return new PSIntervalDataTypeParseNode(m_intervalKind, m_leadingPrecision, m_fractionalPrecision);
}

int16_t PSIntervalDataTypeParseNode::GetSqlType() const {
    if (m_intervalKind < 0 || m_intervalKind >= kIntervalKindCount) {
        ThrowSEInvalidArgument(kPSIntervalDataTypeParseNodeUnit, __LINE__);
    }
    return kPSIntervalDataTypeParseNodeIntervalKinds[m_intervalKind].sqlType;
}

}  // namespace Orvex::SQLEngine
