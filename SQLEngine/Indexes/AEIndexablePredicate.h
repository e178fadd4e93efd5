// AEIndexablePredicate: a conjunct of a table's filter that an index seek could serve, with the
// conjuncts it stands for, so that the materializer can tell which of them a seek makes redundant.
// Predicates point into the algebra tree and own nothing of it.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AEEqualityPredicate;
class AERangePredicate;
class AERelationalExpr;

// Single bits, so that a caller can test a predicate against a mask of the kinds it accepts.
enum AEIndexablePredicateKind : int32_t {
    AE_PREDICATE_EQUALITY = 1,
    AE_PREDICATE_RANGE = 2,
    AE_PREDICATE_NULL_TEST = 4,
    AE_PREDICATE_NOT_NULL_TEST = 8,
};

// One column of one relation. Keys order by relation address, then by column number.
struct AEColumnKey {
    const AERelationalExpr* m_relation;
    uint16_t m_column;

    bool operator<(const AEColumnKey& other) const {
        return std::tie(m_relation, m_column) < std::tie(other.m_relation, other.m_column);
    }
};

class AEIndexablePredicate {
public:
    // A null conjunct or relation, or a column number not below the relation's column count, throws
    // "InvalidArgument".
    AEIndexablePredicate(int32_t kind, AEBooleanExpr* conjunct, AERelationalExpr* relation, uint16_t column);
    // The same, with a null entry of the list refused as well.
    AEIndexablePredicate(int32_t kind, const std::vector<AEBooleanExpr*>& conjuncts,
                         AERelationalExpr* relation, uint16_t column);
    virtual ~AEIndexablePredicate();

    AEIndexablePredicate(const AEIndexablePredicate&) = delete;
    AEIndexablePredicate& operator=(const AEIndexablePredicate&) = delete;

    // The kind's downcasts throw "InvalidOperation" naming themselves on another kind.
    virtual AEEqualityPredicate* GetAsEqualityPredicate();
    virtual AERangePredicate* GetAsRangePredicate();

    int32_t GetPredicateKind() const { return m_kind; }
    const std::vector<AEBooleanExpr*>& GetComparisons() const { return m_conjuncts; }
    AEColumnKey GetColumnKey() const { return AEColumnKey{m_relation, m_column}; }
    AERelationalExpr* GetRelation() const { return m_relation; }
    uint16_t GetColumn() const { return m_column; }

private:
    static void CheckColumn(AERelationalExpr* relation, uint16_t column);

    int32_t m_kind;
    std::vector<AEBooleanExpr*> m_conjuncts;
    AERelationalExpr* m_relation;
    uint16_t m_column;
};

}  // namespace Orvex::SQLEngine
