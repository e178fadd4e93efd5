#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

#include <array>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

constexpr const char* kPSNonTerminalParseNodeUnit = "Parser\\PSNonTerminalParseNode";

struct NonTerminalRow {
    const char16_t* name;
    // The keyword or operator; the name itself for kinds without one.
    const char16_t* sqlText;
};

// Row n is kind n. Two kinds have no row: 122 is reserved, and PS_NT_UPDATE_SOURCE names only the
// construct of a flag node. Some texts are this engine's own rather than standard SQL: concatenation is
// "+", not-equals "!=", and the escape kinds keep their escape keywords.
// clang-format off
constexpr NonTerminalRow kNonTerminalRows[] = {
    {u"PS_NT_ACTION_LIST", u"PS_NT_ACTION_LIST"},
    {u"PS_NT_ACTION_TYPE", u"PS_NT_ACTION_TYPE"},
    {u"PS_NT_ADD_COLUMN_DEFINITION", u"PS_NT_ADD_COLUMN_DEFINITION"},
    {u"PS_NT_ALTER_TABLE_STATEMENT", u"PS_NT_ALTER_TABLE_STATEMENT"},
    {u"PS_NT_AND", u"AND"},
    {u"PS_NT_AVG", u"AVG"},
    {u"PS_NT_BETWEEN", u"BETWEEN"},
    {u"PS_NT_BINARY_MINUS_SIGN", u"-"},
    {u"PS_NT_BINARY_PLUS_SIGN", u"+"},
    {u"PS_NT_CHECK_CONSTRAINT_DEFINITION", u"PS_NT_CHECK_CONSTRAINT_DEFINITION"},
    {u"PS_NT_COALESCE", u"PS_NT_COALESCE"},
    {u"PS_NT_COALESCE_LIST", u"PS_NT_COALESCE_LIST"},
    {u"PS_NT_COLUMN_CONSTRAINT_DEFINITION", u"PS_NT_COLUMN_CONSTRAINT_DEFINITION"},
    {u"PS_NT_COLUMN_DEFINITION", u"PS_NT_COLUMN_DEFINITION"},
    {u"PS_NT_COLUMN_DEFINITION_LIST", u"PS_NT_COLUMN_DEFINITION_LIST"},
    {u"PS_NT_COLUMN_NAME", u"PS_NT_COLUMN_NAME"},
    {u"PS_NT_COLUMN_NAME_LIST", u"PS_NT_COLUMN_NAME_LIST"},
    {u"PS_NT_COLUMN_REFERENCE", u"PS_NT_COLUMN_REFERENCE"},
    {u"PS_NT_CONCAT_SIGN", u"+"},
    {u"PS_NT_CONSTRAINT_NAME", u"PS_NT_CONSTRAINT_NAME"},
    {u"PS_NT_COUNT", u"COUNT"},
    {u"PS_NT_CREATE_INDEX_STATEMENT", u"CREATE INDEX"},
    {u"PS_NT_CREATE_TABLE_STATEMENT", u"CREATE TABLE"},
    {u"PS_NT_CREATE_VIEW_STATEMENT", u"CREATE VIEW"},
    {u"PS_NT_CROSS_JOIN", u"CROSS JOIN"},
    {u"PS_NT_DATA_TYPE", u"PS_NT_DATA_TYPE"},
    {u"PS_NT_DATA_TYPE_ATTRIBUTE_LIST", u"PS_NT_DATA_TYPE_ATTRIBUTE_LIST"},
    {u"PS_NT_DATE_LITERAL_STR", u"PS_NT_DATE_LITERAL_STR"},
    {u"PS_NT_DEFAULT_OPTION_FLAG", u"PS_NT_DEFAULT_OPTION_FLAG"},
    {u"PS_NT_DELETE_STATEMENT_SEARCHED", u"DELETE"},
    {u"PS_NT_DERIVED_COLUMN", u"PS_NT_DERIVED_COLUMN"},
    {u"PS_NT_DIVISION_SIGN", u"/"},
    {u"PS_NT_DROP_BEHAVIOR", u"PS_NT_DROP_BEHAVIOR"},
    {u"PS_NT_DROP_INDEX_STATEMENT", u"DROP INDEX"},
    {u"PS_NT_DROP_TABLE_STATEMENT", u"DROP TABLE"},
    {u"PS_NT_DROP_VIEW_STATEMENT", u"DROP VIEW"},
    {u"PS_NT_ELSE_CLAUSE", u"ELSE"},
    {u"PS_NT_EQUALS_OP", u"="},
    {u"PS_NT_EXCEPT", u"EXCEPT"},
    {u"PS_NT_EXCEPT_ALL", u"EXCEPT ALL"},
    {u"PS_NT_EXISTS", u"EXISTS"},
    {u"PS_NT_FULL_OUTER_JOIN", u"FULL OUTER JOIN"},
    {u"PS_NT_FUNC", u"PS_NT_FUNC"},
    {u"PS_NT_GRANT_STATEMENT", u"GRANT"},
    {u"PS_NT_GRANTEE", u"PS_NT_GRANTEE"},
    {u"PS_NT_GRANTEE_LIST", u"PS_NT_GRANTEE_LIST"},
    {u"PS_NT_GREATER_THAN_OP", u">"},
    {u"PS_NT_GREATER_THAN_OR_EQUALS_OP", u">="},
    {u"PS_NT_GROUP_BY", u"GROUP BY"},
    {u"PS_NT_GROUPBY_EXPRESSION_LIST", u"PS_NT_GROUPBY_EXPRESSION_LIST"},
    {u"PS_NT_GUID_LITERAL", u"guid"},
    {u"PS_NT_HAVING", u"HAVING"},
    {u"PS_NT_IN", u"IN"},
    {u"PS_NT_INNER_JOIN", u"INNER JOIN"},
    {u"PS_NT_INSERT_ACTION", u"PS_NT_INSERT_ACTION"},
    {u"PS_NT_INSERT_LIST", u"PS_NT_INSERT_LIST"},
    {u"PS_NT_INSERT_STATEMENT", u"INSERT"},
    {u"PS_NT_INTERVAL_SECONDS_PRECISION", u"PS_NT_INTERVAL_SECONDS_PRECISION"},
    {u"PS_NT_IS_OR_IS_NOT", u"PS_NT_IS_OR_IS_NOT"},
    {u"PS_NT_LEFT_OUTER_JOIN", u"LEFT OUTER JOIN"},
    {u"PS_NT_LESS_THAN_OP", u"<"},
    {u"PS_NT_LESS_THAN_OR_EQUALS_OP", u"<="},
    {u"PS_NT_LIKE", u"LIKE"},
    {u"PS_NT_LIMIT", u"LIMIT"},
    {u"PS_NT_MAX", u"MAX"},
    {u"PS_NT_MIN", u"MIN"},
    {u"PS_NT_MULTIPLICATION_SIGN", u"*"},
    {u"PS_NT_NOT", u"NOT"},
    {u"PS_NT_NOT_EQUALS_OP", u"!="},
    {u"PS_NT_NOT_NULL", u"NOT NULL"},
    {u"PS_NT_NULL", u"NULL"},
    {u"PS_NT_NULLIF", u"PS_NT_NULLIF"},
    {u"PS_NT_OR", u"OR"},
    {u"PS_NT_ORDER_BY", u"ORDER BY"},
    {u"PS_NT_ORDER_COLUMN", u"PS_NT_ORDER_COLUMN"},
    {u"PS_NT_ORDER_COLUMN_LIST", u"PS_NT_ORDER_COLUMN_LIST"},
    {u"PS_NT_ORDERING_SPECIFICATION_OPT", u"PS_NT_ORDERING_SPECIFICATION_OPT"},
    {u"PS_NT_OUTER_JOIN_VT", u"OJ"},
    {u"PS_NT_PARAMETER", u"?"},
    {u"PS_NT_PARAMETER_LIST", u"PS_NT_PARAMETER_LIST"},
    {u"PS_NT_PRIVILEGES", u"ALL PRIVILEGES"},
    {u"PS_NT_PROCEDURE", u"PS_NT_PROCEDURE"},
    {u"PS_NT_PROCEDURE_CALL", u"CALL"},
    {u"PS_NT_PROCEDURE_NAME", u"PS_NT_PROCEDURE_NAME"},
    {u"PS_NT_QUANTIFIED_COMPARISON_PREDICATE", u"PS_NT_QUANTIFIED_COMPARISON_PREDICATE"},
    {u"PS_NT_QUANTIFIER", u"PS_NT_QUANTIFIER"},
    {u"PS_NT_REFERENCES_ACTION", u"PS_NT_REFERENCES_ACTION"},
    {u"PS_NT_REFERENCES_SPECIFICATION", u"PS_NT_REFERENCES_SPECIFICATION"},
    {u"PS_NT_REFERENTIAL_CONSTRAINT_DEFINITION", u"PS_NT_REFERENTIAL_CONSTRAINT_DEFINITION"},
    {u"PS_NT_REVOKE_STATEMENT", u"REVOKE"},
    {u"PS_NT_OUTER_JOIN", u"RIGHT OUTER JOIN"},
    {u"PS_NT_ROW_VALUE_LIST", u"PS_NT_ROW_VALUE_LIST"},
    {u"PS_NT_SCALAR_FN", u"PS_NT_SCALAR_FN"},
    {u"PS_NT_SCHEMA_NAME", u"PS_NT_SCHEMA_NAME"},
    {u"PS_NT_SEARCHED_CASE", u"PS_NT_SEARCHED_CASE"},
    {u"PS_NT_SEARCHED_WHEN_CLAUSE", u"PS_NT_SEARCHED_WHEN_CLAUSE"},
    {u"PS_NT_SEARCHED_WHEN_CLAUSE_LIST", u"PS_NT_SEARCHED_WHEN_CLAUSE_LIST"},
    {u"PS_NT_SELECT_LIMIT", u"PS_NT_SELECT_LIMIT"},
    {u"PS_NT_SELECT_LIST", u"PS_NT_SELECT_LIST"},
    {u"PS_NT_SELECT_STATEMENT", u"SELECT"},
    {u"PS_NT_SET_CATALOG", u"SET CATALOG"},
    {u"PS_NT_SET_CLAUSE_LIST", u"PS_NT_SET_CLAUSE_LIST"},
    {u"PS_NT_SET_SCHEMA", u"SET SCHEMA"},
    {u"PS_NT_SET_QUANTIFIER", u"PS_NT_SET_QUANTIFIER"},
    {u"PS_NT_SIMPLE_CASE", u"PS_NT_SIMPLE_CASE"},
    {u"PS_NT_SIMPLE_WHEN_CLAUSE", u"PS_NT_SIMPLE_WHEN_CLAUSE"},
    {u"PS_NT_SIMPLE_WHEN_CLAUSE_LIST", u"PS_NT_SIMPLE_WHEN_CLAUSE_LIST"},
    {u"PS_NT_SORT_SPECIFICATION", u"PS_NT_SORT_SPECIFICATION"},
    {u"PS_NT_SORT_SPECIFICATION_LIST", u"PS_NT_SORT_SPECIFICATION_LIST"},
    {u"PS_NT_SORTED_SELECT_STATEMENT", u"PS_NT_SORTED_SELECT_STATEMENT"},
    {u"PS_NT_STDDEV", u"STDDEV"},
    {u"PS_NT_STDDEV_POP", u"STDDEV_POP"},
    {u"PS_NT_SUM", u"SUM"},
    {u"PS_NT_TABLE_CONSTRAINT_DEFINITION", u"PS_NT_TABLE_CONSTRAINT_DEFINITION"},
    {u"PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST", u"PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST"},
    {u"PS_NT_TABLE_NAME", u"PS_NT_TABLE_NAME"},
    {u"PS_NT_TABLE_REFERENCE", u"PS_NT_TABLE_REFERENCE"},
    {u"PS_NT_TABLE_REFERENCE_LIST", u"PS_NT_TABLE_REFERENCE_LIST"},
    {u"PS_NT_TABLE_VALUE_LIST", u"VALUES"},
    {u"PS_NT_TIME_LITERAL", u"t"},
    {u"PS_NT_TIMESTAMP_LITERAL", u"ts"},
    {u"PS_NT_TOP_LEVEL_SELECT_STATEMENT", u"PS_NT_TOP_LEVEL_SELECT_STATEMENT"},
    {nullptr, nullptr},  // 122: reserved
    {u"PS_NT_UNARY_MINUS_SIGN", u"-"},
    {u"PS_NT_UNARY_PLUS_SIGN", u"+"},
    {u"PS_NT_UNION", u"UNION"},
    {u"PS_NT_UNION_ALL", u"UNION ALL"},
    {u"PS_NT_UNIQUE", u"UNIQUE"},
    {u"PS_NT_UNIQUE_SPECIFICATION", u"PS_NT_UNIQUE_SPECIFICATION"},
    {u"PS_NT_UPDATE_ACTION", u"UPDATE"},
    {nullptr, nullptr},  // 130: PS_NT_UPDATE_SOURCE, flag nodes only
    {u"PS_NT_UPDATE_STATEMENT_SEARCHED", u"PS_NT_UPDATE_STATEMENT_SEARCHED"},
    {u"PS_NT_VALUE", u"PS_NT_VALUE"},
    {u"PS_NT_VALUE_LIST", u"PS_NT_VALUE_LIST"},
    {u"PS_NT_VAR", u"VAR"},
    {u"PS_NT_VAR_POP", u"VAR_POP"},
    {u"PS_NT_VS_PRED_LIST", u"PS_NT_VS_PRED_LIST"},
    {u"PS_NT_WHERE_CLAUSE", u"WHERE"},
};
// clang-format on
static_assert(sizeof(kNonTerminalRows) / sizeof(kNonTerminalRows[0]) == PS_NT_TYPE_COUNT);

struct NonTerminalTables {
    std::array<orvex_wstring, PS_NT_TYPE_COUNT> names;
    std::array<orvex_wstring, PS_NT_TYPE_COUNT> sqlTexts;

    NonTerminalTables() {
        for (int32_t i = 0; i < PS_NT_TYPE_COUNT; ++i) {
            names[i] = kNonTerminalRows[i].name;
            sqlTexts[i] = kNonTerminalRows[i].sqlText;
        }
    }
};

// Built once, on first use, under the language's guard for function statics; only read afterwards, so
// any number of threads may make nodes at once.
const NonTerminalTables& PSNonTerminalParseNodeTables() {
    static const NonTerminalTables tables;
    return tables;
}

const orvex_wstring* Find(const std::array<orvex_wstring, PS_NT_TYPE_COUNT>& table, PSNonTerminalType type) {
    if (type < 0 || type >= PS_NT_TYPE_COUNT || table[type].IsNull()) {
        return nullptr;
    }
    return &table[type];
}

}  // namespace

const orvex_wstring* PSNonTerminalParseNode::FindName(PSNonTerminalType type) {
    return Find(PSNonTerminalParseNodeTables().names, type);
}

const orvex_wstring* PSNonTerminalParseNode::FindSqlText(PSNonTerminalType type) {
    return Find(PSNonTerminalParseNodeTables().sqlTexts, type);
}

PSNonTerminalParseNode::PSNonTerminalParseNode(PSNonTerminalType type)
    : m_type(type), m_name(FindName(type)), m_sqlText(FindSqlText(type)) {
    if (m_name == nullptr || m_sqlText == nullptr) {
        ThrowSEInvalidArgument(kPSNonTerminalParseNodeUnit, __LINE__);
    }
}

PSNonTerminalParseNode::PSNonTerminalParseNode(const PSNonTerminalParseNode& other)
    : PSParseNode(other.GetText()), m_type(other.m_type), m_name(other.m_name), m_sqlText(other.m_sqlText) {}

PSNonTerminalParseNode::~PSNonTerminalParseNode() = default;

void PSNonTerminalParseNode::Accept(IParseTreeVisitor& visitor) {
    visitor.VisitNonTerminalParseNode(this);
}

PSParseNode* PSNonTerminalParseNode::AddChild(PSParseNode* child) {
    if (child == nullptr) {
        ThrowSEInvalidArgument(kPSNonTerminalParseNodeUnit, __LINE__);
    }
    m_children.push_back(child);
    return this;
}

PSParseNode* PSNonTerminalParseNode::GetChild(uint64_t index) const {
    if (index >= m_children.size()) {
        ThrowSEInvalidArgument(kPSNonTerminalParseNodeUnit, __LINE__);
    }
    return m_children[index];
}

void PSNonTerminalParseNode::SetChild(uint64_t index, PSParseNode* child) {
    if (index >= m_children.size()) {
        ThrowSEInvalidArgument(kPSNonTerminalParseNodeUnit, __LINE__);
    }
    m_children[index] = child;
}

orvex_wstring PSNonTerminalParseNode::GetLogString() const {
    return *m_name;
}

const orvex_wstring& PSNonTerminalParseNode::GetStringValue() const {
    return *m_sqlText;
}

PSParseNode* PSNonTerminalParseNode::Clone() const {
    AutoPtr<PSNonTerminalParseNode> copy(new PSNonTerminalParseNode(*this));
    // Pairs of (original, its copy still without children), kept on an explicit stack: the tree may be
    // thousands of levels deep. Every copy is attached to its parent before it is filled, so on
    // failure deleting the copied root frees everything made so far.
    std::vector<std::pair<const PSNonTerminalParseNode*, PSNonTerminalParseNode*>> pending;
    try {
        pending.emplace_back(this, copy.get());
        while (!pending.empty()) {
            auto [original, target] = pending.back();
            pending.pop_back();
            target->m_children.reserve(original->m_children.size());
            for (PSParseNode* child : original->m_children) {
                if (child->GetDataType() == PS_DT_NONTERMINAL) {
                    const auto* inner = static_cast<const PSNonTerminalParseNode*>(child);
                    AutoPtr<PSNonTerminalParseNode> innerCopy(new PSNonTerminalParseNode(*inner));
                    target->m_children.push_back(innerCopy.get());
                    pending.emplace_back(inner, innerCopy.release());
                } else {
                    AutoPtr<PSParseNode> leafCopy(child->Clone());
                    target->m_children.push_back(leafCopy.get());
                    leafCopy.release();
                }
            }
        }
    } catch (...) {
        DeleteTree(copy.release());
        throw;
    }
    return copy.release();
}

}  // namespace Orvex::SQLEngine
