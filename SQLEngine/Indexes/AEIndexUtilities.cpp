#include "SQLEngine/Indexes/AEIndexUtilities.h"

#include <sqlext.h>

#include <utility>

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine::AEIndexUtilities {

namespace {

constexpr const char* kIndexUtilitiesUnit = "AEIndexUtilities.cpp";
constexpr uint16_t kIndexUtilitiesNoColumn = 0xFFFF;

// The one value of a single-valued list. A row value yields none: a seek on its first value alone would
// make the conditions on the others look served.
AEValueExpr* IndexUtilitiesSoleValue(AEValueList* list) {
    if (list == nullptr || list->GetNumChildren() != 1) {
        return nullptr;
    }
    return list->GetValue(0);
}

bool IndexUtilitiesIsDate(int16_t sqlType) {
    return sqlType == SQL_TYPE_DATE || sqlType == SQL_DATE;
}

bool IndexUtilitiesIsTime(int16_t sqlType) {
    return sqlType == SQL_TYPE_TIME || sqlType == SQL_TIME;
}

bool IndexUtilitiesIsTimestamp(int16_t sqlType) {
    return sqlType == SQL_TYPE_TIMESTAMP || sqlType == SQL_TIMESTAMP;
}

// Interval columns whose values a seek cannot take.
bool IndexUtilitiesIsUnseekableInterval(int16_t sqlType) {
    switch (sqlType) {
    case SQL_INTERVAL_YEAR:
    case SQL_INTERVAL_DAY:
    case SQL_INTERVAL_HOUR:
    case SQL_INTERVAL_MINUTE:
    case SQL_INTERVAL_DAY_TO_HOUR:
    case SQL_INTERVAL_DAY_TO_MINUTE:
    case SQL_INTERVAL_HOUR_TO_MINUTE:
        return true;
    default:
        return false;
    }
}

}  // namespace

void ExtractIndexablePredicates(AERelationalExpr* relation, const std::vector<AEBooleanExpr*>& conjuncts,
                                AEIndexablePredicateList& output) {
    AERangeBoundMap lowerBounds;
    AERangeBoundMap upperBounds;
    for (AEBooleanExpr* conjunct : conjuncts) {
        if (conjunct == nullptr) {
            ThrowSEInvalidArgument(kIndexUtilitiesUnit, __LINE__);
        }
        Support::AutoPtr<AEIndexablePredicate> nullTest;
        switch (conjunct->GetNodeType()) {
        case AE_NT_COMPARISON:
            ProcessComparison(relation, conjunct->GetAsComparison(), lowerBounds, upperBounds, output);
            break;
        case AE_NT_NULL_PREDICATE:
            nullTest = MakeNullTestPredicate(relation, conjunct, conjunct->GetAsNullPredicate(), true);
            break;
        case AE_NT_NOT: {
            AEBooleanExpr* operand = conjunct->GetAsNot()->GetOperand();
            if (operand->GetNodeType() == AE_NT_NULL_PREDICATE) {
                nullTest = MakeNullTestPredicate(relation, conjunct, operand->GetAsNullPredicate(), false);
            }
            break;
        }
        default:
            break;
        }
        if (nullTest) {
            output.push_back(std::move(nullTest));
        }
    }
    for (const auto& [key, bound] : lowerBounds) {
        if (upperBounds.count(key) != 0) {
            ThrowSEInvalidOperation("ExtractIndexablePredicates", kIndexUtilitiesUnit, __LINE__);
        }
        output.emplace_back(new AERangePredicate(relation, key.m_column, &bound, nullptr));
    }
    for (const auto& [key, bound] : upperBounds) {
        output.emplace_back(new AERangePredicate(relation, key.m_column, nullptr, &bound));
    }
}

void ProcessComparison(AERelationalExpr* relation, AEComparison* comparison, AERangeBoundMap& lowerBounds,
                       AERangeBoundMap& upperBounds, AEIndexablePredicateList& output) {
    const int32_t comparisonOp = comparison->GetComparisonOp();
    if (comparisonOp == AE_COMPARISON_NE) {
        return;
    }
    AEValueExpr* left = IndexUtilitiesSoleValue(comparison->GetLeftOperand());
    AEValueExpr* right = IndexUtilitiesSoleValue(comparison->GetRightOperand());
    if (left == nullptr || right == nullptr) {
        return;
    }
    const bool leftReferences = ExprReferencesRelation(relation, left);
    if (leftReferences == ExprReferencesRelation(relation, right)) {
        return;
    }
    AEValueExpr* columnSide = leftReferences ? left : right;
    AEValueExpr* value = leftReferences ? right : left;
    const uint16_t column = GetColumnNumber(relation, columnSide);
    if (column == kIndexUtilitiesNoColumn) {
        return;
    }
    Support::SqlTypeMetadata* valueType = value->GetMetadata();
    Support::SqlTypeMetadata* columnType = relation->GetColumn(column)->GetMetadata();
    if (valueType == nullptr || columnType == nullptr || !IsSeekCompatible(*valueType, *columnType)) {
        return;
    }
    switch (comparisonOp) {
    case AE_COMPARISON_EQ:
        output.emplace_back(new AEEqualityPredicate(comparison, relation, column, value));
        return;
    case AE_COMPARISON_GT:
    case AE_COMPARISON_GE:
    case AE_COMPARISON_LT:
    case AE_COMPARISON_LE:
        ProcessInequality(relation, comparison, !leftReferences, column, value, lowerBounds, upperBounds,
                          output);
        return;
    default:
        ThrowSEInvalidOperation("ProcessComparison", kIndexUtilitiesUnit, __LINE__);
    }
}

void ProcessInequality(AERelationalExpr* relation, AEComparison* comparison, bool isColumnOnRight,
                       uint16_t column, AEValueExpr* value, AERangeBoundMap& lowerBounds,
                       AERangeBoundMap& upperBounds, AEIndexablePredicateList& output) {
    int32_t comparisonOp = comparison->GetComparisonOp();
    if (isColumnOnRight) {
        comparisonOp = ReverseComparisonOp(comparisonOp);
    }
    const AERangeBound bound(comparison, value,
                             comparisonOp == AE_COMPARISON_GE || comparisonOp == AE_COMPARISON_LE);
    const AEColumnKey key{relation, column};
    const bool isLower = comparisonOp == AE_COMPARISON_GT || comparisonOp == AE_COMPARISON_GE;
    if (!isLower && comparisonOp != AE_COMPARISON_LT && comparisonOp != AE_COMPARISON_LE) {
        ThrowSEInvalidOperation("ProcessInequality", kIndexUtilitiesUnit, __LINE__);
    }
    AERangeBoundMap& otherSide = isLower ? upperBounds : lowerBounds;
    const auto found = otherSide.find(key);
    if (found == otherSide.end()) {
        (isLower ? lowerBounds : upperBounds).emplace(key, bound);
        return;
    }
    if (isLower) {
        output.emplace_back(new AERangePredicate(relation, column, &bound, &found->second));
    } else {
        output.emplace_back(new AERangePredicate(relation, column, &found->second, &bound));
    }
    otherSide.erase(found);
}

int32_t ReverseComparisonOp(int32_t comparisonOp) {
    switch (comparisonOp) {
    case AE_COMPARISON_GT:
        return AE_COMPARISON_LT;
    case AE_COMPARISON_GE:
        return AE_COMPARISON_LE;
    case AE_COMPARISON_LT:
        return AE_COMPARISON_GT;
    case AE_COMPARISON_LE:
        return AE_COMPARISON_GE;
    default:
        ThrowSEInvalidArgument(kIndexUtilitiesUnit, __LINE__);
    }
}

uint16_t GetColumnNumber(const AERelationalExpr* relation, const AENode* expression) {
    if (expression == nullptr || relation == nullptr) {
        return kIndexUtilitiesNoColumn;
    }
    // Asked of the object, not of its node type: the walk meets every kind of node, and the typed
    // downcasts refuse other families by throwing.
    if (const auto* column = dynamic_cast<const AEColumn*>(expression)) {
        if (column->GetNamedRelationalExpr() != nullptr &&
            static_cast<const AERelationalExpr*>(column->GetNamedRelationalExpr()) == relation) {
            return column->GetColumnNum();
        }
    } else if (const auto* proxy = dynamic_cast<const AEProxyColumn*>(expression)) {
        if (proxy->GetRelationalExpr() != nullptr &&
            proxy->GetRelationalExpr() == static_cast<const AEQueryOperation*>(relation)) {
            return proxy->GetColumnNum();
        }
    }
    return kIndexUtilitiesNoColumn;
}

bool ExprReferencesRelation(const AERelationalExpr* relation, const AENode* expression) {
    // A walk of its own rather than recursion: generated expressions can be deep.
    std::vector<const AENode*> pending;
    if (expression != nullptr) {
        pending.push_back(expression);
    }
    while (!pending.empty()) {
        const AENode* node = pending.back();
        pending.pop_back();
        if (GetColumnNumber(relation, node) != kIndexUtilitiesNoColumn) {
            return true;
        }
        for (uint64_t child = 0; child < node->GetNumChildren(); ++child) {
            if (const AENode* next = node->GetChild(child)) {
                pending.push_back(next);
            }
        }
    }
    return false;
}

bool IsSeekCompatible(const Support::SqlTypeMetadata& valueType, const Support::SqlTypeMetadata& columnType) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const int16_t value = valueType.GetSqlType();
    const int16_t column = columnType.GetSqlType();
    if (columnType.GetTypeVariant() != 0) {
        return false;
    }
    // A character value against a numeric column converts; a number has no single text to seek.
    if (types.IsAnyCharacterType(column) && !types.IsAnyCharacterType(value)) {
        return false;
    }
    // A timestamp cut to a date or a time would seek rows the comparison does not select.
    if (IndexUtilitiesIsTimestamp(value) && (IndexUtilitiesIsDate(column) || IndexUtilitiesIsTime(column))) {
        return false;
    }
    return !IndexUtilitiesIsUnseekableInterval(column);
}

Support::AutoPtr<AEIndexablePredicate> MakeNullTestPredicate(AERelationalExpr* relation,
                                                             AEBooleanExpr* conjunct,
                                                             AENullPredicate* nullPredicate, bool isNull) {
    AEValueExpr* tested = IndexUtilitiesSoleValue(nullPredicate->GetOperand());
    const uint16_t column = GetColumnNumber(relation, tested);
    if (column == kIndexUtilitiesNoColumn) {
        return nullptr;
    }
    return Support::AutoPtr<AEIndexablePredicate>(new AEIndexablePredicate(
        isNull ? AE_PREDICATE_NULL_TEST : AE_PREDICATE_NOT_NULL_TEST, conjunct, relation, column));
}

}  // namespace Orvex::SQLEngine::AEIndexUtilities
