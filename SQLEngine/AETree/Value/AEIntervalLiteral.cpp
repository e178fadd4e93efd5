#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAEIntervalLiteralUnit = "AETree\\Value\\AEIntervalLiteral";
constexpr int32_t kFirstKind = 10;

struct IntervalKind {
    int16_t sqlType;
    const char16_t* description;
};

// Indexed by kind minus 10.
constexpr IntervalKind kAEIntervalLiteralIntervalKinds[] = {
    {101, u"Year Interval"},        {107, u"Year-Month Interval"}, {102, u"Month Interval"},
    {103, u"Day Interval"},         {108, u"Day-Hour Interval"},   {109, u"Day-Minute Interval"},
    {110, u"Day-Second Interval"},  {104, u"Hour Interval"},       {111, u"Hour-Minute Interval"},
    {112, u"Hour-Second Interval"}, {105, u"Minute Interval"},     {113, u"Minute-Second Interval"},
    {106, u"Second Interval"},
};
static_assert(sizeof(kAEIntervalLiteralIntervalKinds) / sizeof(kAEIntervalLiteralIntervalKinds[0]) == 13);

const IntervalKind& KindOf(int32_t literalType) {
    if (literalType < kFirstKind || literalType >= kFirstKind + 13) {
        ThrowSEInvalidArgument(kAEIntervalLiteralUnit, __LINE__);
    }
    return kAEIntervalLiteralIntervalKinds[literalType - kFirstKind];
}

}  // namespace

AEIntervalLiteral::AEIntervalLiteral(int32_t literalType, const orvex_wstring& text,
                                     uint32_t leadingPrecision, int32_t fractionalPrecision)
    : m_literalType(literalType), m_text(text) {
    if (m_text.GetLength() == 0) {
        ThrowSEInvalidArgument(kAEIntervalLiteralUnit, __LINE__);
    }
    Support::AutoPtr<Support::SqlTypeMetadata> metadata =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
            GetIntervalSqlType(literalType), false, 0);
    metadata->SetLengthOrIntervalPrecision(leadingPrecision);
    metadata->SetPrecision(static_cast<int16_t>(fractionalPrecision));
    SetMetadata(std::move(metadata));
}

AEIntervalLiteral::AEIntervalLiteral(const AEIntervalLiteral& other)
    : AETerminalExprT<AEValueExpr>(other), m_literalType(other.m_literalType), m_text(other.m_text) {}

const DSI::DSIColumnMetadata& AEIntervalLiteral::GetDefaultColumnMetadata() const {
    return GetConstantColumnMetadata();
}

void AEIntervalLiteral::Accept(AENodeVisitor& visitor) {
    visitor.VisitIntervalLiteral(this);
}

AEIntervalLiteral* AEIntervalLiteral::Clone() const {
    return new AEIntervalLiteral(*this);
}

AENodeType AEIntervalLiteral::GetNodeType() const {
    return AE_NT_INTERVAL_LITERAL;
}

orvex_wstring AEIntervalLiteral::GetLogString() const {
    const IntervalKind& kind = KindOf(m_literalType);
    orvex_wstring text(u"AEIntervalLiteral: ");
    text += m_text;
    text += orvex_wstring(u"; ");
    text += orvex_wstring(kind.description);
    return text;
}

bool AEIntervalLiteral::IsEqualIgnoringChildren(const AENode* other) const {
    if (other == nullptr || other->GetNodeType() != AE_NT_INTERVAL_LITERAL) {
        return false;
    }
    const AEIntervalLiteral* literal = other->GetAsValueExpr()->GetAsIntervalLiteral();
    return literal->m_literalType == m_literalType && m_literalType >= kFirstKind &&
           m_literalType < kFirstKind + 13 && literal->m_text == m_text;
}

const AEIntervalLiteral* AEIntervalLiteral::GetAsIntervalLiteral() const {
    return this;
}

AEIntervalLiteral* AEIntervalLiteral::GetAsIntervalLiteral() {
    return this;
}

uint32_t AEIntervalLiteral::GetColumnSize() {
    KindOf(m_literalType);
    return AEValueExpr::GetColumnSize();
}

int16_t AEIntervalLiteral::GetIntervalSqlType(int32_t literalType) {
    return KindOf(literalType).sqlType;
}

}  // namespace Orvex::SQLEngine
