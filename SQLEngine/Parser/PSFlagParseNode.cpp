#include "SQLEngine/Parser/PSFlagParseNode.h"

#include <array>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kPSFlagParseNodeUnit = "Parser\\PSFlagParseNode";

struct FlagRow {
    PSFlagType value;
    const char16_t* name;
    // Null for a value without keyword text.
    const char16_t* keywordText;
};

// Row n is value n.
// clang-format off
constexpr FlagRow kFlagRows[] = {
    {PS_FLAG_ALL,            u"PS_FLAG_ALL",            u"ALL"},
    {PS_FLAG_ALL_PRIVILEGES, u"PS_FLAG_ALL_PRIVILEGES", nullptr},
    {PS_FLAG_AND,            u"PS_FLAG_AND",            u"AND"},
    {PS_FLAG_ANY,            u"PS_FLAG_ANY",            u"ANY"},
    {PS_FLAG_AS,             u"PS_FLAG_AS",             u"AS"},
    {PS_FLAG_ASC,            u"PS_FLAG_ASC",            u"ASC"},
    {PS_FLAG_CASCADE,        u"PS_FLAG_CASCADE",        nullptr},
    {PS_FLAG_DEFAULT,        u"PS_FLAG_DEFAULT",        u"DEFAULT"},
    {PS_FLAG_DELETE,         u"PS_FLAG_DELETE",         u"DELETE"},
    {PS_FLAG_DESC,           u"PS_FLAG_DESC",           u"DESC"},
    {PS_FLAG_DISTINCT,       u"PS_FLAG_DISTINCT",       u"DISTINCT"},
    {PS_FLAG_IS,             u"PS_FLAG_IS",             u"IS"},
    {PS_FLAG_NOT,            u"PS_FLAG_NOT",            u"NOT"},
    {PS_FLAG_NOT_NULL,       u"PS_FLAG_NOT_NULL",       u"NOT NULL"},
    {PS_FLAG_NULL,           u"PS_FLAG_NULL",           u"NULL"},
    {PS_FLAG_OR,             u"PS_FLAG_OR",             u"OR"},
    {PS_FLAG_RESERVED_16,    u"PS_FLAG_RESERVED_16",    nullptr},
    {PS_FLAG_PRIMARY_KEY,    u"PS_FLAG_PRIMARY_KEY",    u"PRIMARY KEY"},
    {PS_FLAG_RETURN_VALUE,   u"PS_FLAG_RETURN_VALUE",   u"? = "},
    {PS_FLAG_PUBLIC,         u"PS_FLAG_PUBLIC",         nullptr},
    {PS_FLAG_RESTRICT,       u"PS_FLAG_RESTRICT",       nullptr},
    {PS_FLAG_SELECT,         u"PS_FLAG_SELECT",         u"SELECT"},
    {PS_FLAG_RESERVED_22,    u"PS_FLAG_RESERVED_22",    nullptr},
    {PS_FLAG_STAR,           u"PS_FLAG_STAR",           u"*"},
    {PS_FLAG_UNIQUE,         u"PS_FLAG_UNIQUE",         u"UNIQUE"},
    {PS_FLAG_USAGE,          u"PS_FLAG_USAGE",          nullptr},
    {PS_FLAG_USER,           u"PS_FLAG_USER",           u"USER"},
};
// clang-format on
static_assert(sizeof(kFlagRows) / sizeof(kFlagRows[0]) == PS_FLAG_TYPE_COUNT);

constexpr bool RowsFollowValues() {
    for (int32_t i = 0; i < PS_FLAG_TYPE_COUNT; ++i) {
        if (kFlagRows[i].value != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFollowValues());

struct FlagTables {
    std::array<orvex_wstring, PS_FLAG_TYPE_COUNT> names;
    std::array<orvex_wstring, PS_FLAG_TYPE_COUNT> keywordTexts;

    FlagTables() {
        for (int32_t i = 0; i < PS_FLAG_TYPE_COUNT; ++i) {
            names[i] = kFlagRows[i].name;
            keywordTexts[i] = kFlagRows[i].keywordText;
        }
    }
};

// Built once, on first use, under the language's guard for function statics; read-only afterwards.
const FlagTables& PSFlagParseNodeTables() {
    static const FlagTables tables;
    return tables;
}

const orvex_wstring* Find(const std::array<orvex_wstring, PS_FLAG_TYPE_COUNT>& table, PSFlagType value) {
    if (value < 0 || value >= PS_FLAG_TYPE_COUNT || table[value].IsNull()) {
        return nullptr;
    }
    return &table[value];
}

}  // namespace

const orvex_wstring* PSFlagParseNode::FindKeywordText(PSFlagType value) {
    return Find(PSFlagParseNodeTables().keywordTexts, value);
}

const orvex_wstring* PSFlagParseNode::FindName(PSFlagType value) {
    return Find(PSFlagParseNodeTables().names, value);
}

PSFlagParseNode::PSFlagParseNode(PSNonTerminalType type, PSFlagType value) : m_value(value), m_type(type) {}

PSFlagParseNode::~PSFlagParseNode() = default;

void PSFlagParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitFlagParseNode(this);
}

const orvex_wstring& PSFlagParseNode::GetStringValue() const {
    const orvex_wstring* text = FindKeywordText(m_value);
    if (text == nullptr) {
        ThrowSEInvalidArgument(kPSFlagParseNodeUnit, __LINE__);
    }
    return *text;
}

orvex_wstring PSFlagParseNode::GetLogString() const {
    const orvex_wstring* text = FindKeywordText(m_value);
    if (text == nullptr) {
        text = FindName(m_value);
    }
    if (text == nullptr) {
        ThrowSEInvalidArgument(kPSFlagParseNodeUnit, __LINE__);
    }
    return u"PS_DT_FLAG: " + *text;
}

PSParseNode* PSFlagParseNode::Clone() const {
    return new PSFlagParseNode(m_type, m_value);
}

}  // namespace Orvex::SQLEngine
