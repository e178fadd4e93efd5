// PSIdentifierParseNode: a name in the statement, as the builder passes it.
#pragma once

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class PSIdentifierParseNode final : public PSParseNode {
public:
    explicit PSIdentifierParseNode(const Support::orvex_wstring& text);
    ~PSIdentifierParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_IDENTIFIER; }
    void Accept(IParseTreeVisitor& visitor) override;
    // "PS_DT_IDENTIFIER: " and the text.
    Support::orvex_wstring GetLogString() const override;
    PSParseNode* Clone() const override;
};

}  // namespace Orvex::SQLEngine
