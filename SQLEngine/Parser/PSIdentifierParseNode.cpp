#include "SQLEngine/Parser/PSIdentifierParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex::SQLEngine {

PSIdentifierParseNode::PSIdentifierParseNode(const Support::orvex_wstring& text) : PSParseNode(text) {}

PSIdentifierParseNode::~PSIdentifierParseNode() = default;

void PSIdentifierParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitIdentifierParseNode(this);
}

Support::orvex_wstring PSIdentifierParseNode::GetLogString() const {
    return u"PS_DT_IDENTIFIER: " + GetText();
}

PSParseNode* PSIdentifierParseNode::Clone() const {
    return new PSIdentifierParseNode(GetText());
}

}  // namespace Orvex::SQLEngine
