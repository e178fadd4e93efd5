// PlanText: an algebra tree written short, so that a test states a whole plan in one readable line:
// relations by letter (Q query, P projection, S selection, X cross join, J/LJ/RJ/FJ joins, G aggregation,
// D DISTINCT, O sort, SQ subquery), tables by name, conditions as infix text, a processed condition
// marked with a trailing "'".
#pragma once

#include <string>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {

struct PlanTextOptions {
    bool markProcessed = false;
};

inline std::string PlanValueText(const AENode* value) {
    if (value == nullptr) {
        return "_";
    }
    switch (value->GetNodeType()) {
    case AE_NT_COLUMN: {
        std::string text = Utf8(value->GetLogString());
        text = text.substr(text.find(": ") + 2);
        return text.rfind("db.", 0) == 0 ? text.substr(3) : text;
    }
    case AE_NT_LITERAL:
        return Utf8(value->GetAsValueExpr()->GetAsLiteral()->GetLiteralValue());
    case AE_NT_PARAMETER:
        return "?";
    case AE_NT_VALUE_LIST:
        return value->GetNumChildren() == 0 ? "()" : PlanValueText(value->GetChild(0));
    default:
        return "expr";
    }
}

inline std::string PlanText(const AENode* node, PlanTextOptions options = {});

inline std::string PlanChildrenText(const char* head, const AENode* node, PlanTextOptions options,
                                    uint64_t count) {
    std::string text = std::string(head) + "(";
    for (uint64_t i = 0; i < count; ++i) {
        text += (i > 0 ? ", " : "") + PlanText(node->GetChild(i), options);
    }
    return text + ")";
}

inline std::string PlanText(const AENode* node, PlanTextOptions options) {
    if (node == nullptr) {
        return "_";
    }
    if (node->IsBooleanExpr()) {
        const AEBooleanExpr* condition = node->GetAsBooleanExpr();
        std::string text;
        switch (node->GetNodeType()) {
        case AE_NT_AND:
        case AE_NT_OR: {
            const AEBinaryBooleanExpr* binary = condition->GetAsBinaryBooleanExpr();
            text = "(" + PlanText(binary->GetLeftOperand(), options) +
                   (node->GetNodeType() == AE_NT_AND ? " & " : " | ") +
                   PlanText(binary->GetRightOperand(), options) + ")";
            break;
        }
        case AE_NT_NOT:
            text = "!" + PlanText(condition->GetAsNot()->GetOperand(), options);
            break;
        case AE_NT_BOOLEAN_TRUE:
            text = "true";
            break;
        case AE_NT_COMPARISON: {
            static const char* const kOps[] = {"=", "<>", ">", ">=", "<", "<="};
            const AEComparison* comparison = condition->GetAsComparison();
            text = PlanValueText(comparison->GetLeftOperand()) + kOps[comparison->GetComparisonOp()] +
                   PlanValueText(comparison->GetRightOperand());
            break;
        }
        default: {
            text = Utf8(node->GetLogString());
            text =
                text.substr(2, text.find_first_of(":(") == std::string::npos ? std::string::npos
                                                                             : text.find_first_of(":(") - 2);
            text += "(" + PlanValueText(node->GetChild(0)) + ")";
            break;
        }
        }
        return options.markProcessed && condition->IsOptimized() ? text + "'" : text;
    }
    switch (node->GetNodeType()) {
    case AE_NT_QUERY:
        return PlanChildrenText("Q", node, options, 1);
    case AE_NT_PROJECT:
        return PlanChildrenText("P", node, options, 1);
    case AE_NT_AGGREGATE:
        return PlanChildrenText("G", node, options, 1);
    case AE_NT_DISTINCT:
        return PlanChildrenText("D", node, options, 1);
    case AE_NT_SORT:
        return PlanChildrenText("O", node, options, 1);
    case AE_NT_SUBQUERY:
        return PlanChildrenText("SQ", node, options, 1);
    case AE_NT_SELECT:
        return PlanChildrenText("S", node, options, 2);
    case AE_NT_CROSS_JOIN:
        return PlanChildrenText("X", node, options, 2);
    case AE_NT_JOIN: {
        static const char* const kJoins[] = {"J", "LJ", "RJ", "FJ"};
        return PlanChildrenText(kJoins[node->GetAsRelationalExpr()->GetAsJoin()->GetJoinType()], node,
                                options, 3);
    }
    case AE_NT_TABLE: {
        Support::orvex_wstring name;
        const_cast<AENode*>(node)->GetAsRelationalExpr()->GetAsTable()->GetTableName(name);
        return Utf8(name);
    }
    default:
        return Utf8(node->GetLogString());
    }
}

}  // namespace Orvex::SQLEngine::Testing
