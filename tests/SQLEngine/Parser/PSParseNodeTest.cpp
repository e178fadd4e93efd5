#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using Testing::ExpectInvalidArgument;
using Testing::ExpectInvalidOperation;
using Testing::Utf8;

using NodePtr = std::unique_ptr<PSParseNode>;

TEST(PSNonTerminalParseNode, NameTablesHoldEveryKindButTwo) {
    int32_t named = 0;
    int32_t keywords = 0;
    for (int32_t i = 0; i < PS_NT_TYPE_COUNT; ++i) {
        const auto type = static_cast<PSNonTerminalType>(i);
        const orvex_wstring* name = PSNonTerminalParseNode::FindName(type);
        const orvex_wstring* sql = PSNonTerminalParseNode::FindSqlText(type);
        EXPECT_EQ(name == nullptr, i == 122 || i == PS_NT_UPDATE_SOURCE) << i;
        EXPECT_EQ(name == nullptr, sql == nullptr) << i;
        if (name != nullptr) {
            ++named;
            keywords += *name != *sql ? 1 : 0;
            EXPECT_EQ(Utf8(*name).rfind("PS_NT_", 0), 0u) << i;
        }
    }
    EXPECT_EQ(named, 136);
    EXPECT_EQ(keywords, 69);
    EXPECT_EQ(PSNonTerminalParseNode::FindName(PS_NT_INVALID), nullptr);
    EXPECT_EQ(PSNonTerminalParseNode::FindName(static_cast<PSNonTerminalType>(138)), nullptr);
}

TEST(PSNonTerminalParseNode, TakesNameAndSqlTextOfItsKind) {
    struct Case {
        PSNonTerminalType type;
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {PS_NT_WHERE_CLAUSE, "PS_NT_WHERE_CLAUSE", "WHERE"},
        {PS_NT_TABLE_NAME, "PS_NT_TABLE_NAME", "PS_NT_TABLE_NAME"},
        {PS_NT_SELECT_STATEMENT, "PS_NT_SELECT_STATEMENT", "SELECT"},
        {PS_NT_CONCAT_SIGN, "PS_NT_CONCAT_SIGN", "+"},
        {PS_NT_NOT_EQUALS_OP, "PS_NT_NOT_EQUALS_OP", "!="},
        {PS_NT_OUTER_JOIN, "PS_NT_OUTER_JOIN", "RIGHT OUTER JOIN"},
        {PS_NT_GUID_LITERAL, "PS_NT_GUID_LITERAL", "guid"},
        {PS_NT_TIMESTAMP_LITERAL, "PS_NT_TIMESTAMP_LITERAL", "ts"},
        {PS_NT_DATE_LITERAL_STR, "PS_NT_DATE_LITERAL_STR", "PS_NT_DATE_LITERAL_STR"},
        {PS_NT_OUTER_JOIN_VT, "PS_NT_OUTER_JOIN_VT", "OJ"},
        {PS_NT_ACTION_LIST, "PS_NT_ACTION_LIST", "PS_NT_ACTION_LIST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PSNonTerminalParseNode node(c.type);
        EXPECT_EQ(node.GetDataType(), PS_DT_NONTERMINAL);
        EXPECT_EQ(node.GetNonTerminalType(), c.type);
        EXPECT_EQ(Utf8(node.GetLogString()), c.name);
        EXPECT_EQ(Utf8(node.GetStringValue()), c.sql);
        EXPECT_EQ(node.GetChildCount(), 0u);
        EXPECT_EQ(node.GetAsNonTerminalParseNode(), &node);
        ExpectInvalidArgument([&] { node.GetChild(0); });
    }
}

TEST(PSNonTerminalParseNode, RefusesKindsWithoutName) {
    for (int32_t type :
         {122, static_cast<int32_t>(PS_NT_UPDATE_SOURCE), static_cast<int32_t>(PS_NT_INVALID), 138}) {
        SCOPED_TRACE(type);
        ExpectInvalidArgument([&] { PSNonTerminalParseNode node(static_cast<PSNonTerminalType>(type)); });
    }
    PSFlagParseNode flag(PS_NT_UPDATE_SOURCE, PS_FLAG_DEFAULT);
    EXPECT_EQ(flag.GetNonTerminalType(), PS_NT_UPDATE_SOURCE);
}

TEST(PSNonTerminalParseNode, ChildOperations) {
    PSNonTerminalParseNode parent(PS_NT_AND);
    PSIdentifierParseNode a(u"a");
    PSIdentifierParseNode b(u"b");
    PSNullParseNode c;
    EXPECT_EQ(parent.AddChild(&a)->AddChild(&b), &parent);
    ASSERT_EQ(parent.GetChildCount(), 2u);
    EXPECT_EQ(parent.GetChild(0), &a);
    EXPECT_EQ(parent.GetChild(1), &b);

    parent.SetChild(1, &c);
    EXPECT_EQ(parent.GetChild(1), &c);
    EXPECT_EQ(Utf8(b.GetStringValue()), "b");  // the replaced node is left alone

    ExpectInvalidArgument([&] { parent.AddChild(nullptr); });
    ExpectInvalidArgument([&] { parent.GetChild(2); });
    ExpectInvalidArgument([&] { parent.SetChild(2, &a); });
    ExpectInvalidOperation([&] { parent.TakeChild(0); }, "TakeChild");
    EXPECT_EQ(parent.GetChildCount(), 2u);
}

TEST(PSNonTerminalParseNode, DestroyingLeavesChildrenAlive) {
    PSIdentifierParseNode child(u"kept");
    {
        PSNonTerminalParseNode parent(PS_NT_COLUMN_NAME);
        parent.AddChild(&child);
    }
    EXPECT_EQ(Utf8(child.GetLogString()), "PS_DT_IDENTIFIER: kept");
}

// Every leaf class: its data type, string value and log string.
TEST(PSParseNode, LeafValuesAndLogStrings) {
    struct Case {
        const char* what;
        NodePtr node;
        PSDataType dataType;
        const char* value;
        const char* log;
    };
    std::vector<Case> cases;
    cases.push_back({"identifier", NodePtr(new PSIdentifierParseNode(u"Col 1")), PS_DT_IDENTIFIER, "Col 1",
                     "PS_DT_IDENTIFIER: Col 1"});
    cases.push_back({"literal", NodePtr(new PSLiteralParseNode(u"'it''s'", PS_LT_CHARSTR)), PS_DT_LITERAL,
                     "'it''s'", "PS_DT_LITERAL: 'it''s'"});
    cases.push_back({"scalar function", NodePtr(new PSScalarFnParseNode(u"UCASE")), PS_DT_SCALARFN, "UCASE",
                     "PS_DT_SCALARFN: UCASE"});
    cases.push_back({"null", NodePtr(new PSNullParseNode()), PS_DT_NULL, "NULL", "PS_DT_NULL"});
    cases.push_back({"parameter", NodePtr(new PSParameterParseNode(3, false)), PS_DT_PARAMETER, "?",
                     "PS_DT_PARAMETER: 3"});
    cases.push_back({"default parameter",
                     NodePtr(new PSParameterParseNode(PSParameterParseNode::DEFAULT_VALUE_NUMBER, true)),
                     PS_DT_PARAMETER, "?", "PS_DT_PARAMETER: 65535"});
    cases.push_back({"star flag", NodePtr(new PSFlagParseNode(PS_NT_COLUMN_NAME, PS_FLAG_STAR)), PS_DT_FLAG,
                     "*", "PS_DT_FLAG: *"});
    cases.push_back({"not null flag", NodePtr(new PSFlagParseNode(PS_NT_NOT_NULL, PS_FLAG_NOT_NULL)),
                     PS_DT_FLAG, "NOT NULL", "PS_DT_FLAG: NOT NULL"});
    cases.push_back(
        {"interval literal",
         NodePtr(new PSIntervalLiteralParseNode(PS_LT_INTERVAL_DAY_TO_SECOND, u"'1 02:03:04'", 2, 6)),
         PS_DT_INTERVAL_LITERAL, "'1 02:03:04'",
         "PS_DT_INTERVAL_LITERAL: '1 02:03:04'; Day-Second Interval"});
    cases.push_back({"interval literal of another type",
                     NodePtr(new PSIntervalLiteralParseNode(PS_LT_CHARSTR, u"'1'", 2, 6)),
                     PS_DT_INTERVAL_LITERAL, "'1'", "PS_DT_INTERVAL_LITERAL: '1'; "});
    cases.push_back({"interval data type", NodePtr(new PSIntervalDataTypeParseNode(1, 4, 6)),
                     PS_DT_INTERVAL_DATATYPE, "INTERVAL YEAR(4) TO MONTH",
                     "PS_DT_INTERVAL_DATATYPE: INTERVAL YEAR(4) TO MONTH; "});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.node->GetDataType(), c.dataType);
        EXPECT_EQ(Utf8(c.node->GetStringValue()), c.value);
        EXPECT_EQ(Utf8(c.node->GetLogString()), c.log);
        EXPECT_EQ(c.node->GetChildCount(), 0u);
        ExpectInvalidOperation([&] { c.node->AddChild(c.node.get()); }, "AddChild");
        ExpectInvalidOperation([&] { c.node->SetChild(0, c.node.get()); }, "SetChild");
        ExpectInvalidOperation([&] { c.node->TakeChild(0); }, "TakeChild");
        ExpectInvalidOperation([&] { c.node->GetAsNonTerminalParseNode(); }, "GetAsNonTerminalParseNode");
        ExpectInvalidArgument([&] { c.node->GetChild(0); });
        if (c.dataType != PS_DT_FLAG) {
            ExpectInvalidOperation([&] { c.node->GetFlagValue(); }, "GetFlagValue");
            ExpectInvalidOperation([&] { c.node->GetNonTerminalType(); }, "GetNonTerminalType");
        }
        if (c.dataType != PS_DT_INTERVAL_DATATYPE) {
            ExpectInvalidOperation([&] { c.node->GetIntervalDataType(); }, "GetIntervalDataType");
        }
        if (c.dataType != PS_DT_LITERAL && c.dataType != PS_DT_INTERVAL_LITERAL) {
            ExpectInvalidOperation([&] { c.node->GetLiteralType(); }, "GetLiteralType");
        }

        NodePtr copy(c.node->Clone());
        EXPECT_NE(copy.get(), c.node.get());
        EXPECT_EQ(copy->GetDataType(), c.dataType);
        EXPECT_EQ(Utf8(copy->GetLogString()), c.log);
    }
}

// Names the visit operation called and checks that it received the node itself.
class PSParseNodeRecordingVisitor : public IParseTreeVisitor {
public:
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override { Record("NonTerminal", node); }
    void VisitNullParseNode(PSNullParseNode* node) override { Record("Null", node); }
    void VisitFlagParseNode(PSFlagParseNode* node) override { Record("Flag", node); }
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override { Record("Identifier", node); }
    void VisitParameterParseNode(PSParameterParseNode* node) override { Record("Parameter", node); }
    void VisitLiteralParseNode(PSLiteralParseNode* node) override { Record("Literal", node); }
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override {
        Record("IntervalLiteral", node);
    }
    void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) override {
        Record("IntervalDataType", node);
    }
    void VisitScalarFnParseNode(PSScalarFnParseNode* node) override { Record("ScalarFn", node); }

    std::string called;
    const PSParseNode* received = nullptr;

private:
    void Record(const char* what, const PSParseNode* node) {
        called = what;
        received = node;
    }
};

TEST(PSParseNode, AcceptCallsTheVisitOfItsClass) {
    struct Case {
        const char* visit;
        NodePtr node;
    };
    std::vector<Case> cases;
    cases.push_back({"NonTerminal", NodePtr(new PSNonTerminalParseNode(PS_NT_AND))});
    cases.push_back({"Null", NodePtr(new PSNullParseNode())});
    cases.push_back({"Flag", NodePtr(new PSFlagParseNode(PS_NT_QUANTIFIER, PS_FLAG_ANY))});
    cases.push_back({"Identifier", NodePtr(new PSIdentifierParseNode(u"a"))});
    cases.push_back({"Parameter", NodePtr(new PSParameterParseNode(1, false))});
    cases.push_back({"Literal", NodePtr(new PSLiteralParseNode(u"1.5", PS_LT_DECIMAL))});
    cases.push_back(
        {"IntervalLiteral", NodePtr(new PSIntervalLiteralParseNode(PS_LT_INTERVAL_YEAR, u"'1'", 2, 0))});
    cases.push_back({"IntervalDataType", NodePtr(new PSIntervalDataTypeParseNode(0, 2, 0))});
    cases.push_back({"ScalarFn", NodePtr(new PSScalarFnParseNode(u"NOW"))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visit);
        PSParseNodeRecordingVisitor visitor;
        c.node->Accept(visitor);
        EXPECT_EQ(visitor.called, c.visit);
        EXPECT_EQ(visitor.received, c.node.get());
    }
}

TEST(PSFlagParseNode, KeywordTexts) {
    PSFlagParseNode desc(PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_DESC);
    EXPECT_EQ(desc.GetFlagValue(), PS_FLAG_DESC);
    EXPECT_EQ(desc.GetNonTerminalType(), PS_NT_ORDERING_SPECIFICATION_OPT);
    for (PSFlagType value : {PS_FLAG_ALL_PRIVILEGES, PS_FLAG_CASCADE, PS_FLAG_PUBLIC, PS_FLAG_RESTRICT,
                             PS_FLAG_USAGE, PS_FLAG_RESERVED_16, PS_FLAG_RESERVED_22}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(PSFlagParseNode::FindKeywordText(value), nullptr);
        PSFlagParseNode node(PS_NT_ACTION_TYPE, value);
        ExpectInvalidArgument([&] { node.GetStringValue(); });
        // The debug log names the flag instead of failing the statement.
        EXPECT_EQ(Utf8(node.GetLogString()), "PS_DT_FLAG: " + Utf8(*PSFlagParseNode::FindName(value)));
    }
    PSFlagParseNode usage(PS_NT_ACTION_TYPE, PS_FLAG_USAGE);
    EXPECT_EQ(Utf8(usage.GetLogString()), "PS_DT_FLAG: PS_FLAG_USAGE");
    PSFlagParseNode outside(PS_NT_ACTION_TYPE, static_cast<PSFlagType>(27));
    ExpectInvalidArgument([&] { outside.GetStringValue(); });
    ExpectInvalidArgument([&] { outside.GetLogString(); });
}

TEST(PSIntervalDataTypeParseNode, ComposesTextAndSqlType) {
    struct Case {
        int32_t kind;
        int32_t leading;
        int32_t fractional;
        const char* text;
        int16_t sqlType;
    };
    const Case cases[] = {
        {0, 2, 6, "INTERVAL YEAR(2)", 101},
        {1, 4, 6, "INTERVAL YEAR(4) TO MONTH", 107},
        {2, 2, 6, "INTERVAL MONTH(2)", 102},
        {3, 2, 6, "INTERVAL DAY(2)", 103},
        {4, 2, 6, "INTERVAL DAY(2) TO HOUR", 108},
        {5, 2, 6, "INTERVAL DAY(2) TO MINUTE", 109},
        {6, 2, 6, "INTERVAL DAY(2) TO SECOND(6)", 110},
        {7, 3, 6, "INTERVAL HOUR(3)", 104},
        {8, 2, 6, "INTERVAL HOUR(2) TO MINUTE", 111},
        {9, 2, 3, "INTERVAL HOUR(2) TO SECOND(3)", 112},
        {10, 2, 6, "INTERVAL MINUTE(2)", 105},
        {11, 2, 0, "INTERVAL MINUTE(2) TO SECOND(0)", 113},
        {12, 9, 6, "INTERVAL SECOND(6)", 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PSIntervalDataTypeParseNode node(c.kind, c.leading, c.fractional);
        EXPECT_EQ(Utf8(node.GetStringValue()), c.text);
        EXPECT_EQ(node.GetSqlType(), c.sqlType);
        EXPECT_EQ(node.GetIntervalDataType(), c.kind);
        EXPECT_EQ(node.GetLeadingPrecision(), c.leading);
        EXPECT_EQ(node.GetFractionalPrecision(), c.fractional);
        NodePtr copy(node.Clone());
        EXPECT_EQ(Utf8(copy->GetStringValue()), c.text);
    }
    PSIntervalDataTypeParseNode outside(13, 2, 6);
    ExpectInvalidArgument([&] { outside.GetSqlType(); });
}

TEST(PSParseNode, SetStringValueIsInvisibleWhereTheValueComesFromElsewhere) {
    PSScalarFnParseNode fn(u"LCASE");
    fn.SetStringValue(u"other");
    EXPECT_EQ(Utf8(fn.GetStringValue()), "LCASE");
    PSNonTerminalParseNode nt(PS_NT_SELECT_STATEMENT);
    nt.SetStringValue(u"other");
    EXPECT_EQ(Utf8(nt.GetStringValue()), "SELECT");
    PSIdentifierParseNode id(u"a");
    id.SetStringValue(u"b");
    EXPECT_EQ(Utf8(id.GetStringValue()), "b");
}

TEST(PSNonTerminalParseNode, CloneCopiesTheWholeSubtreeAndSharesNothing) {
    PSIdentifierParseNode a(u"a");
    PSLiteralParseNode one(u"1", PS_LT_UNSIGNED_INTEGER);
    PSNonTerminalParseNode equals(PS_NT_EQUALS_OP);
    equals.AddChild(&a)->AddChild(&one);
    PSNonTerminalParseNode empty(PS_NT_GROUP_BY);
    PSNonTerminalParseNode where(PS_NT_WHERE_CLAUSE);
    where.AddChild(&equals)->AddChild(&empty);

    PSParseNode* copy = where.Clone();
    ASSERT_EQ(copy->GetChildCount(), 2u);
    EXPECT_EQ(copy->GetNonTerminalType(), PS_NT_WHERE_CLAUSE);
    PSParseNode* copiedEquals = copy->GetChild(0);
    EXPECT_NE(copiedEquals, &equals);
    EXPECT_EQ(Utf8(copiedEquals->GetStringValue()), "=");
    ASSERT_EQ(copiedEquals->GetChildCount(), 2u);
    EXPECT_NE(copiedEquals->GetChild(0), &a);
    EXPECT_EQ(Utf8(copiedEquals->GetChild(0)->GetLogString()), "PS_DT_IDENTIFIER: a");
    EXPECT_EQ(copiedEquals->GetChild(1)->GetLiteralType(), PS_LT_UNSIGNED_INTEGER);
    EXPECT_NE(copy->GetChild(1), &empty);
    EXPECT_EQ(copy->GetChild(1)->GetChildCount(), 0u);
    PSParseNode::DeleteTree(copy);
}

// A chain far deeper than any call stack would survive through recursion.
TEST(PSNonTerminalParseNode, CloneAndDeleteOfAVeryDeepTree) {
    constexpr int kDepth = 100000;
    PSParseNode* root = new PSNonTerminalParseNode(PS_NT_NOT);
    PSParseNode* tip = root;
    for (int i = 1; i < kDepth; ++i) {
        PSParseNode* next = new PSNonTerminalParseNode(PS_NT_NOT);
        tip->AddChild(next);
        tip = next;
    }
    tip->AddChild(new PSIdentifierParseNode(u"x"));

    PSParseNode* copy = root->Clone();
    int depth = 0;
    PSParseNode* node = copy;
    while (node->GetChildCount() > 0) {
        node = node->GetChild(0);
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(Utf8(node->GetStringValue()), "x");
    PSParseNode::DeleteTree(copy);
    PSParseNode::DeleteTree(root);
}

}  // namespace
}  // namespace Orvex::SQLEngine
