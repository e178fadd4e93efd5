// PSFlagParseNode: a keyword-like choice inside a construct (DESC in an ordering, NOT in IS NOT NULL,
// "*" as a select list), with the kind of construct it stands for.
#pragma once

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class PSFlagParseNode final : public PSParseNode {
public:
    // The construct first, the value second.
    PSFlagParseNode(PSNonTerminalType type, PSFlagType value);
    ~PSFlagParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_FLAG; }
    void Accept(IParseTreeVisitor& visitor) override;
    PSFlagType GetFlagValue() const override { return m_value; }
    PSNonTerminalType GetNonTerminalType() const override { return m_type; }
    // The value's keyword text; SEInvalidArgumentException for a value without one (PS_FLAG_CASCADE,
    // PS_FLAG_PUBLIC, ...).
    const Support::orvex_wstring& GetStringValue() const override;
    // "PS_DT_FLAG: " and the keyword text, or the value's PS_FLAG_ name when it has no keyword text, so
    // that writing a tree to the debug log never fails.
    Support::orvex_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

    // Null for a value without keyword text or outside the enumeration.
    static const Support::orvex_wstring* FindKeywordText(PSFlagType value);
    // The PS_FLAG_ name; null outside the enumeration.
    static const Support::orvex_wstring* FindName(PSFlagType value);

private:
    PSFlagType m_value;
    PSNonTerminalType m_type;
};

}  // namespace Orvex::SQLEngine
