#include "SQLEngine/Parser/PSNullParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex::SQLEngine {

PSNullParseNode::PSNullParseNode() = default;

PSNullParseNode::~PSNullParseNode() = default;

void PSNullParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitNullParseNode(this);
}

Support::orvex_wstring PSNullParseNode::GetLogString() const {
    return Support::orvex_wstring(u"PS_DT_NULL");
}

const Support::orvex_wstring& PSNullParseNode::GetStringValue() const {
    static const Support::orvex_wstring kNull(u"NULL");
    return kNull;
}

PSParseNode* PSNullParseNode::Clone() const {
    return new PSNullParseNode();
}

}  // namespace Orvex::SQLEngine
