#include "SQLEngine/AETree/AEParameterTypePropagator.h"

#include <cstdint>
#include <unordered_set>
#include <utility>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

namespace {

// What the walk found retyped: nodes, for their parents, and the columns they are read as, for the
// references that read them from elsewhere in the tree.
class Retyped {
public:
    bool HasNode(const AENode* node) const { return m_nodes.count(node) != 0; }
    bool HasColumn(const DSI::IColumn* column) const { return m_columns.count(column) != 0; }
    void AddNode(const AENode* node) { m_nodes.insert(node); }
    void AddValue(AEValueExpr* value) {
        m_nodes.insert(value);
        m_columns.insert(static_cast<DSI::IColumn*>(value));
    }
    void AddColumn(const DSI::IColumn* column) { m_columns.insert(column); }

private:
    std::unordered_set<const AENode*> m_nodes;
    std::unordered_set<const DSI::IColumn*> m_columns;
};

bool AnyChildRetyped(AENode& node, const Retyped& retyped) {
    for (uint64_t i = 0; i < node.GetNumChildren(); ++i) {
        if (retyped.HasNode(node.GetChild(i))) {
            return true;
        }
    }
    return false;
}

// A reference answers the type of what it reads, so it is retyped exactly when that is.
bool ReadsRetypedColumn(AEValueExpr& value, const Retyped& retyped) {
    if (value.GetNodeType() == AE_NT_COLUMN) {
        return retyped.HasColumn(value.GetAsColumn()->GetReferencedColumn());
    }
    return retyped.HasColumn(value.GetAsProxyColumn()->GetReferencedExpr());
}

void VisitValue(AEValueExpr& value, DSIExtDataEngineContext* context, Retyped& retyped) {
    switch (value.GetNodeType()) {
    case AE_NT_PARAMETER:
        retyped.AddValue(&value);
        return;
    case AE_NT_COLUMN:
    case AE_NT_PROXY_COLUMN:
        if (ReadsRetypedColumn(value, retyped)) {
            retyped.AddValue(&value);
        }
        return;
    case AE_NT_NEGATE:
    case AE_NT_RENAME:
        // Typed as the operand each time they are asked: retyped with it.
        if (AnyChildRetyped(value, retyped)) {
            retyped.AddValue(&value);
        }
        return;
    default:
        if (AnyChildRetyped(value, retyped) && value.UpdateMetadata(context)) {
            retyped.AddValue(&value);
        }
        return;
    }
}

// A relation reads what is below it: one whose input was retyped may answer other columns, and is
// counted retyped without asking them (a procedure's are its results, not known before it runs). A UNION
// derives its columns from both sides: it derives them again, and the materializer converts each side
// to them.
void VisitRelation(AERelationalExpr& relation, Retyped& retyped) {
    if (!AnyChildRetyped(relation, retyped)) {
        return;
    }
    retyped.AddNode(&relation);
    if (relation.GetNodeType() == AE_NT_UNION) {
        AEUnion& both = *relation.GetAsUnion();
        both.InitializeColumns();
        for (uint16_t i = 0; i < both.GetColumnCount(); ++i) {
            retyped.AddColumn(both.GetColumn(i));
        }
    }
}

// A bare parameter is typed again where the comparison is materialized: the derived type of the
// predicate stays for the seeks it offers. Any other retyped operand (an expression over a parameter, a
// subquery's column) types the comparison again.
bool ComparesRetypedExpression(AENode& predicate, const Retyped& retyped) {
    for (uint64_t i = 0; i < predicate.GetNumChildren(); ++i) {
        AENode* operand = predicate.GetChild(i);
        if (operand->IsRelationalExpr() && retyped.HasNode(operand)) {
            return true;
        }
        if (operand->GetNodeType() != AE_NT_VALUE_LIST) {
            continue;
        }
        for (uint64_t k = 0; k < operand->GetNumChildren(); ++k) {
            const AENode* value = operand->GetChild(k);
            if (retyped.HasNode(value) && value->GetNodeType() != AE_NT_PARAMETER) {
                return true;
            }
        }
    }
    return false;
}

void Visit(AENode& node, DSIExtDataEngineContext* context, Retyped& retyped) {
    if (node.IsBooleanExpr()) {
        if (ComparesRetypedExpression(node, retyped)) {
            node.GetAsBooleanExpr()->UpdateMetadata(context);
        }
    } else if (node.IsValueExpr()) {
        VisitValue(*node.GetAsValueExpr(), context, retyped);
    } else if (node.IsRelationalExpr()) {
        VisitRelation(*node.GetAsRelationalExpr(), retyped);
    } else if (node.GetNodeType() == AE_NT_VALUE_LIST && AnyChildRetyped(node, retyped)) {
        retyped.AddNode(&node);
    }
}

// Children before their parent, and the operand of a relation (a derived table, the grouped rows)
// before the expressions that read its columns, with a stack of its own so that depth costs no frames.
void WalkBottomUp(AENode& root, DSIExtDataEngineContext* context, Retyped& retyped) {
    std::vector<std::pair<AENode*, uint64_t>> stack{{&root, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next < node->GetNumChildren()) {
            AENode* child = node->GetChild(next++);
            stack.emplace_back(child, 0);
            continue;
        }
        AENode* done = node;
        stack.pop_back();
        Visit(*done, context, retyped);
    }
}

}  // namespace

void AEParameterTypePropagator::Propagate(const std::vector<AEParameter*>& parameters,
                                          DSIExtDataEngineContext* context) {
    std::unordered_set<AENode*> roots;
    for (AEParameter* parameter : parameters) {
        AENode* root = parameter;
        while (root->GetParent() != nullptr) {
            root = root->GetParent();
        }
        roots.insert(root);
    }
    for (AENode* root : roots) {
        Retyped retyped;
        WalkBottomUp(*root, context, retyped);
    }
}

}  // namespace Orvex::SQLEngine
