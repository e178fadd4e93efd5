// PSNonTerminalParseNode: an inner node of the parse tree, of one PSNonTerminalType, with its children
// in order.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class PSNonTerminalParseNode final : public PSParseNode {
public:
    // SEInvalidArgumentException for a type without a name (122, PS_NT_UPDATE_SOURCE, PS_NT_INVALID and
    // anything outside 0..137).
    explicit PSNonTerminalParseNode(PSNonTerminalType type);
    // Leaves the children alone: they belong to the statement's node list.
    ~PSNonTerminalParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_NONTERMINAL; }
    void Accept(IParseTreeVisitor& visitor) override;

    PSParseNode* AddChild(PSParseNode* child) override;
    uint64_t GetChildCount() const override { return m_children.size(); }
    PSParseNode* GetChild(uint64_t index) const override;
    void SetChild(uint64_t index, PSParseNode* child) override;

    // The PS_NT_ name.
    Support::orvex_wstring GetLogString() const override;
    PSNonTerminalType GetNonTerminalType() const override { return m_type; }
    // The kind's SQL text ("SELECT", "=", ...), or its name for kinds without a keyword.
    const Support::orvex_wstring& GetStringValue() const override;
    PSNonTerminalParseNode* GetAsNonTerminalParseNode() override { return this; }

    PSParseNode* Clone() const override;

    // The two process-wide tables of the kinds' names and SQL texts: filled before first use, read-only
    // afterwards. Null for a kind that has no entry.
    static const Support::orvex_wstring* FindName(PSNonTerminalType type);
    static const Support::orvex_wstring* FindSqlText(PSNonTerminalType type);

private:
    // A copy without children; Clone adds copies of them.
    PSNonTerminalParseNode(const PSNonTerminalParseNode& other);

    std::vector<PSParseNode*> m_children;
    PSNonTerminalType m_type;
    // Point into the process-wide tables, which outlive every node.
    const Support::orvex_wstring* m_name;
    const Support::orvex_wstring* m_sqlText;
};

}  // namespace Orvex::SQLEngine
