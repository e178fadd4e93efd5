// PSLiteralParseNode: a literal with its text as the scanner read it and its PSLiteralType.
#pragma once

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class PSLiteralParseNode final : public PSParseNode {
public:
    PSLiteralParseNode(const Support::orvex_wstring& text, PSLiteralType literalType);
    ~PSLiteralParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_LITERAL; }
    void Accept(IParseTreeVisitor& visitor) override;
    PSLiteralType GetLiteralType() const override { return m_literalType; }
    // "PS_DT_LITERAL: " and the text.
    Support::orvex_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

private:
    PSLiteralType m_literalType;
};

}  // namespace Orvex::SQLEngine
