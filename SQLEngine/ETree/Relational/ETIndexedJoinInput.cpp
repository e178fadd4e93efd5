#include "SQLEngine/ETree/Relational/ETIndexedJoinInput.h"

#include <algorithm>
#include <utility>

#include "DSI/DSICollation.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/Relational/ETIndexedJoinProbe.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/TemporaryTable/Indexes/ITemporaryIndex.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

using JoinRelations = std::vector<AERelationalExpr*>;

enum class JoinKeySide { kNone, kOuter, kInner };

// The keys found so far, outer and inner in corresponding order.
struct JoinKeyRecord {
    std::vector<AEValueExpr*> outerEquality;
    std::vector<AEValueExpr*> innerEquality;
    std::vector<AEValueExpr*> outerRange;
    std::vector<AEValueExpr*> innerRange;
    int32_t seekType = ET_SEEK_EQUAL;
};

bool HasCharacterJoinKey(const std::vector<AEValueExpr*>& keys) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    return std::any_of(keys.begin(), keys.end(), [&types](AEValueExpr* key) {
        return types.IsAnyCharacterType(key->GetMetadata()->GetSqlType());
    });
}

bool HoldsJoinRelation(const JoinRelations& relations, const AERelationalExpr* relation) {
    return std::find(relations.begin(), relations.end(), relation) != relations.end();
}

// The one side whose columns the expression reads; none when it reads neither, both, or rows of a
// subquery, which a key evaluated once per row cannot stand for.
JoinKeySide SideOfJoinKey(AEValueExpr* element, const JoinRelations& outer, const JoinRelations& inner) {
    bool readsOuter = false;
    bool readsInner = false;
    AETreeWalker walker(element);
    while (walker.HasMore()) {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr() || node->GetNodeType() == AE_NT_PROXY_COLUMN) {
            return JoinKeySide::kNone;
        }
        if (node->GetNodeType() != AE_NT_COLUMN) {
            continue;
        }
        const AERelationalExpr* owner = node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
        readsOuter = readsOuter || HoldsJoinRelation(outer, owner);
        readsInner = readsInner || HoldsJoinRelation(inner, owner);
    }
    if (readsOuter == readsInner) {
        return JoinKeySide::kNone;
    }
    return readsOuter ? JoinKeySide::kOuter : JoinKeySide::kInner;
}

// The seek that finds the inner keys for which "inner op outer" holds.
int32_t SeekTypeForInnerComparison(int32_t innerOp) {
    switch (innerOp) {
    case AE_COMPARISON_GT:
        return ET_SEEK_GREATER;
    case AE_COMPARISON_GE:
        return ET_SEEK_GREATER_OR_EQUAL;
    default:
        return ET_SEEK_FIRST_NOT_NULL;
    }
}

// Records the element pairs of one comparison; false when it cannot be answered through the index.
bool RecordJoinComparison(AEComparison& comparison, const JoinRelations& outer, const JoinRelations& inner,
                          JoinKeyRecord& record) {
    const int32_t op = comparison.GetComparisonOp();
    if (op < AE_COMPARISON_EQ || op > AE_COMPARISON_LE || op == AE_COMPARISON_NE) {
        return false;
    }
    AEValueList* left = comparison.GetLeftOperand();
    AEValueList* right = comparison.GetRightOperand();
    if (left->GetNumChildren() != right->GetNumChildren()) {
        return false;
    }
    for (uint64_t i = 0; i < left->GetNumChildren(); ++i) {
        AEValueExpr* l = left->GetValue(i);
        AEValueExpr* r = right->GetValue(i);
        const JoinKeySide leftSide = SideOfJoinKey(l, outer, inner);
        const JoinKeySide rightSide = SideOfJoinKey(r, outer, inner);
        if (leftSide == JoinKeySide::kNone || rightSide == JoinKeySide::kNone || leftSide == rightSide) {
            return false;
        }
        const bool innerIsLeft = leftSide == JoinKeySide::kInner;
        AEValueExpr* outerKey = innerIsLeft ? r : l;
        AEValueExpr* innerKey = innerIsLeft ? l : r;
        if (!ETIndexedJoinProbe::HaveSameKeyLayout(*outerKey->GetMetadata(), *innerKey->GetMetadata())) {
            return false;
        }
        if (op == AE_COMPARISON_EQ) {
            record.outerEquality.push_back(outerKey);
            record.innerEquality.push_back(innerKey);
            continue;
        }
        const int32_t innerOp = innerIsLeft ? op : AEIndexUtilities::ReverseComparisonOp(op);
        record.seekType = SeekTypeForInnerComparison(innerOp);
        record.outerRange.push_back(outerKey);
        record.innerRange.push_back(innerKey);
    }
    return true;
}

// Walks the AND tree of the condition. Its equalities between the two sides are the keys; any other
// conjunct stays with the join, which tests the whole condition on each row a probe finds. A range is
// walked from its seek to its bound, so it serves only as the whole condition.
bool FindJoinKeysInCondition(AEBooleanExpr* condition, const JoinRelations& outer, const JoinRelations& inner,
                             JoinKeyRecord& record) {
    JoinKeyRecord range;
    size_t conjuncts = 0;
    std::vector<AEBooleanExpr*> pending{condition};
    while (!pending.empty()) {
        AEBooleanExpr* node = pending.back();
        pending.pop_back();
        if (node->GetNodeType() == AE_NT_AND) {
            AEBinaryBooleanExpr* conjunction = node->GetAsBinaryBooleanExpr();
            pending.push_back(conjunction->GetRightOperand());
            pending.push_back(conjunction->GetLeftOperand());
            continue;
        }
        ++conjuncts;
        JoinKeyRecord found;
        // A NOT, OR, TRUE or predicate, or a comparison the index cannot answer, is only tested.
        if (node->GetNodeType() != AE_NT_COMPARISON ||
            !RecordJoinComparison(*node->GetAsComparison(), outer, inner, found)) {
            continue;
        }
        if (found.outerRange.empty()) {
            record.outerEquality.insert(record.outerEquality.end(), found.outerEquality.begin(),
                                        found.outerEquality.end());
            record.innerEquality.insert(record.innerEquality.end(), found.innerEquality.begin(),
                                        found.innerEquality.end());
        } else {
            range = std::move(found);
        }
    }
    if (!record.outerEquality.empty()) {
        return true;
    }
    if (conjuncts == 1 && range.outerRange.size() == 1 && range.outerEquality.empty()) {
        record = std::move(range);
        return true;
    }
    return false;
}

}  // namespace

Support::AutoPtr<ETRelationalExpr> ETIndexedJoinInput::CreateIndexedJoinInput(
    AEJoin& join, AEBooleanExpr* condition, Support::AutoPtr<ETRelationalExpr> inner,
    AERelationalExpr* outerSide, AERelationalExpr* innerSide, DSIExtCustomBehaviorProvider* provider,
    bool nullAsEmpty, const SECancelFlag* cancelFlag, const KeyMaterializer& materializeKey,
    std::vector<AEValueExpr*>& outerKeys, std::vector<AEValueExpr*>& innerKeys, int32_t& seekType,
    bool& indexed) {
    indexed = false;
    const int32_t kind = join.GetJoinType();
    if (kind < 0 || kind > 2 || condition == nullptr ||
        !FindEquiJoinKeys(outerSide, innerSide, condition, outerKeys, innerKeys, seekType)) {
        return inner;
    }
    if (nullAsEmpty && (HasCharacterJoinKey(outerKeys) || HasCharacterJoinKey(innerKeys))) {
        outerKeys.clear();
        innerKeys.clear();
        return inner;
    }
    // The keys read the inner tree as it stands, before its columns are pointed at the result.
    std::vector<Support::SharedPtr<ETValueExpr>> keys;
    std::vector<Support::SqlTypeMetadata*> keyTypes;
    std::vector<const DSI::DSICollation*> collations;
    for (AEValueExpr* key : innerKeys) {
        keys.push_back(materializeKey(*key));
        keyTypes.push_back(key->GetMetadata());
        collations.push_back(key->GetCollatingSequence());
    }
    Support::AutoPtr<ETIndexedResult> result(
        new ETIndexedResult(std::move(inner), innerSide, provider, cancelFlag));
    result->AdoptKeys(keys, keyTypes, collations);
    AENode* root = &join;
    while (root->GetParent() != nullptr) {
        root = root->GetParent();
    }
    ETMaterializerUtils::RebindColumnsToJoin(root, innerSide, innerSide, result.get());
    ETMaterializerUtils::RebindColumnsToJoin(condition, innerSide, innerSide, result.get());
    innerSide->SetETRelationalExpr(result.get());
    indexed = true;
    return Support::AutoPtr<ETRelationalExpr>(result.release());
}

bool ETIndexedJoinInput::FindEquiJoinKeys(AERelationalExpr* outerSide, AERelationalExpr* innerSide,
                                          AEBooleanExpr* condition, std::vector<AEValueExpr*>& outerKeys,
                                          std::vector<AEValueExpr*>& innerKeys, int32_t& seekType) {
    outerKeys.clear();
    innerKeys.clear();
    JoinRelations outer;
    JoinRelations inner;
    CollectJoinRelations(outerSide, outer);
    CollectJoinRelations(innerSide, inner);
    JoinKeyRecord record;
    if (outer.empty() || inner.empty() || condition == nullptr ||
        !FindJoinKeysInCondition(condition, outer, inner, record)) {
        return false;
    }
    outerKeys = std::move(record.outerEquality);
    outerKeys.insert(outerKeys.end(), record.outerRange.begin(), record.outerRange.end());
    innerKeys = std::move(record.innerEquality);
    innerKeys.insert(innerKeys.end(), record.innerRange.begin(), record.innerRange.end());
    seekType = record.seekType;
    return true;
}

void ETIndexedJoinInput::CollectJoinRelations(AENode* subtree, std::vector<AERelationalExpr*>& relations) {
    AETreeWalker walker(subtree);
    while (walker.HasMore()) {
        AENode* node = walker.GetNext();
        switch (node->GetNodeType()) {
        case AE_NT_CROSS_JOIN:
        case AE_NT_JOIN:
        case AE_NT_SUBQUERY:
        case AE_NT_TABLE:
            relations.push_back(node->GetAsRelationalExpr());
            break;
        default:
            break;
        }
    }
}

void ETIndexedJoinInput::CollectRelationalNodes(std::set<AERelationalExpr*>& relations, AENode* subtree) {
    AETreeWalker walker(subtree);
    while (walker.HasMore()) {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr()) {
            relations.insert(node->GetAsRelationalExpr());
        }
    }
}

AENode* ETIndexedJoinInput::FindEqualNode(AENode* subtree, const AENode* node) {
    AETreeWalker walker(subtree);
    while (walker.HasMore()) {
        AENode* candidate = walker.GetNext();
        if (candidate->IsEqual(node)) {
            return candidate;
        }
    }
    return nullptr;
}

bool ETIndexedJoinInput::ContainsNodeType(AENodeType type, AENode* subtree) {
    AETreeWalker walker(subtree);
    while (walker.HasMore()) {
        if (walker.GetNext()->GetNodeType() == type) {
            return true;
        }
    }
    return false;
}

}  // namespace Orvex::SQLEngine
