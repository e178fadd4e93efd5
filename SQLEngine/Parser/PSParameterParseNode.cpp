#include "SQLEngine/Parser/PSParameterParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

PSParameterParseNode::PSParameterParseNode(uint16_t number, bool useDefaultValue)
    : m_number(number), m_useDefaultValue(useDefaultValue) {}

PSParameterParseNode::~PSParameterParseNode() = default;

void PSParameterParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitParameterParseNode(this);
}

Support::orvex_wstring PSParameterParseNode::GetLogString() const {
    return u"PS_DT_PARAMETER: " + Support::NumberConverter::ConvertUInt16ToWString(m_number);
}

const Support::orvex_wstring& PSParameterParseNode::GetStringValue() const {
    static const Support::orvex_wstring kMarker(u"?");
    return kMarker;
}

PSParseNode* PSParameterParseNode::Clone() const {
    return new PSParameterParseNode(m_number, m_useDefaultValue);
}

}  // namespace Orvex::SQLEngine
