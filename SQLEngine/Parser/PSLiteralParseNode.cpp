#include "SQLEngine/Parser/PSLiteralParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex::SQLEngine {

PSLiteralParseNode::PSLiteralParseNode(const Support::orvex_wstring& text, PSLiteralType literalType)
    : PSParseNode(text), m_literalType(literalType) {}

PSLiteralParseNode::~PSLiteralParseNode() = default;

void PSLiteralParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitLiteralParseNode(this);
}

Support::orvex_wstring PSLiteralParseNode::GetLogString() const {
    return u"PS_DT_LITERAL: " + GetText();
}

PSParseNode* PSLiteralParseNode::Clone() const {
    return new PSLiteralParseNode(GetText(), m_literalType);
}

}  // namespace Orvex::SQLEngine
