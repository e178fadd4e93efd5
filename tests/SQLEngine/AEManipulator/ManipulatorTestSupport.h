// Manipulator test support: statements built from SQL over three small tables, nodes found in them by
// their short text, and refusals told apart by key (and operation, for "InvalidOperation").
#pragma once

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/ErrorException.h"
#include "tests/SQLEngine/AEManipulator/PlanText.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// t(a, b), u(a, c), v(a, d), w(a, e): integer columns.
class PlanEngine : public BuilderEngine {
public:
    PlanEngine() {
        AddTable(u"t", {{u"a"}, {u"b"}});
        AddTable(u"u", {{u"a"}, {u"c"}});
        AddTable(u"v", {{u"a"}, {u"d"}});
        AddTable(u"w", {{u"a"}, {u"e"}});
    }

    // The statement built; the test fails when it does not build.
    AEStatement* Statement(const std::string& sql) {
        AEStatement* statement = nullptr;
        try {
            statement = Prepare(sql);
        } catch (const Support::ErrorException& e) {
            ADD_FAILURE() << sql << ": " << ErrorText(e);
        }
        EXPECT_NE(statement, nullptr) << sql;
        return statement;
    }
};

// The node in pre-order whose short text is the given one (with processed marks left out), the
// first one or a later one of the same text.
inline AENode* FindPlanNode(AENode* root, const std::string& text, int occurrence = 0) {
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if ((node->IsBooleanExpr() || node->IsRelationalExpr()) && PlanText(node) == text &&
            occurrence-- == 0) {
            return node;
        }
    }
    ADD_FAILURE() << "no node " << text << " in " << PlanText(root);
    return nullptr;
}

inline AEBooleanExpr* FindCondition(AENode* root, const std::string& text, int occurrence = 0) {
    AENode* node = FindPlanNode(root, text, occurrence);
    return node == nullptr ? nullptr : node->GetAsBooleanExpr();
}

inline AERelationalExpr* FindRelation(AENode* root, const std::string& text) {
    AENode* node = FindPlanNode(root, text);
    return node == nullptr ? nullptr : node->GetAsRelationalExpr();
}

// The first node of the type in pre-order.
inline AENode* FindNodeOfType(AENode* root, AENodeType type) {
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == type) {
            return node;
        }
    }
    ADD_FAILURE() << "no node of type " << type;
    return nullptr;
}

// "no error", the key, or for "InvalidOperation" the key and the operation.
template <class Action>
std::string RefusalOf(Action action) {
    try {
        action();
    } catch (const Support::ErrorException& e) {
        std::string text = Utf8(e.GetMessageKeyOrText());
        if (text == "InvalidOperation" && !e.GetMessageParams().empty()) {
            text += " " + Utf8(e.GetMessageParams()[0]);
        }
        return text;
    }
    return "no error";
}

inline std::string Marked(const AENode* root) {
    return PlanText(root, PlanTextOptions{true});
}

}  // namespace Orvex::SQLEngine::Testing
