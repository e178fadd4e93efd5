#include "SQLEngine/Parser/PSScalarFnParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex::SQLEngine {

PSScalarFnParseNode::PSScalarFnParseNode(const Support::orvex_wstring& name) : m_name(name) {}

PSScalarFnParseNode::~PSScalarFnParseNode() = default;

void PSScalarFnParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitScalarFnParseNode(this);
}

Support::orvex_wstring PSScalarFnParseNode::GetLogString() const {
    return u"PS_DT_SCALARFN: " + m_name;
}

PSParseNode* PSScalarFnParseNode::Clone() const {
    return new PSScalarFnParseNode(m_name);
}

}  // namespace Orvex::SQLEngine
