// ETSubqueryComparisonT: x IN (subquery), x op ANY (subquery) and x op ALL (subquery) over one cell
// type or through a collator, the operator fixed by the functor F. IN is = ANY: both are true at the
// first row that compares true, and only the answers for a NULL or an exhausted subquery differ
// between ANY and ALL.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparison.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"
#include "SQLEngine/ETree/Boolean/ETSortedInValuesT.h"
#include "SQLEngine/ETree/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

// The subquery stands before its first row. A left value answered at once costs one move and reads
// no row: unknown when a row exists, else what an exhausted subquery answers. Otherwise rows are
// answered by rowAnswer until one decides (true for ANY, false for ALL), which leaves the subquery on
// that row; an unknown row is remembered.
template <bool Any, class RowAnswer>
ETBoolean ETScanSubquery(ETRelationalExpr& subquery, ETMoveRequest& move, bool answerAtOnce,
                         RowAnswer&& rowAnswer) {
    constexpr ETBoolean decisive = Any ? ET_TRUE : ET_FALSE;
    constexpr ETBoolean exhausted = Any ? ET_FALSE : ET_TRUE;
    if (answerAtOnce) {
        return subquery.Move(move) ? ET_UNKNOWN : exhausted;
    }
    bool sawUnknown = false;
    while (subquery.Move(move)) {
        const ETBoolean answer = rowAnswer();
        if (answer == decisive) {
            return decisive;
        }
        sawUnknown = sawUnknown || answer == ET_UNKNOWN;
    }
    return sawUnknown ? ET_UNKNOWN : exhausted;
}

// Base is ETInSQPredicate or ETQuantifiedComparison, constructed from the arguments given; F compares
// two non-NULL values read in place from the requests' cells, which stay the same for the node's life.
template <class Base, bool Any, class F>
class ETTypedSubqueryConditionT : public Base {
public:
    template <class... BaseArgs>
    explicit ETTypedSubqueryConditionT(BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...),
          m_functor(&this->GetLeftRequest(), &this->GetRightRequest()),
          m_leftData(this->GetLeftRequest().GetSqlData()),
          m_rightData(this->GetRightRequest().GetSqlData()) {}

    ETBoolean Evaluate() override {
        m_leftData->SetNull(false);
        m_rightData->SetNull(false);
        ETRelationalExpr& subquery = *this->GetRightOperand();
        subquery.Reset();
        this->GetLeftOperand()->RetrieveData(this->GetLeftRequest());
        return ETScanSubquery<Any>(subquery, m_moveRequest, m_leftData->IsNull(), [this] {
            this->RetrieveSubqueryValue();
            return m_rightData->IsNull() ? ET_UNKNOWN : m_functor();
        });
    }

private:
    F m_functor;
    Support::SqlData* m_leftData;
    Support::SqlData* m_rightData;
    ETMoveRequest m_moveRequest;
};

// The character form: F applies its own NULL rule to every row. With nullLeftThrough false a NULL
// left value is answered at once, as the typed form does; with it true it is compared row by row,
// which the NULL-as-empty rule needs. A null collator throws "InvalidArgument" and what was given is
// released.
template <class Base, bool Any, class F>
class ETCharSubqueryConditionT : public Base {
public:
    template <class... BaseArgs>
    ETCharSubqueryConditionT(Support::SharedPtr<ICollator> collator, bool nullLeftThrough,
                             BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...),
          m_functor(&this->GetLeftRequest(), &this->GetRightRequest(), collator),
          m_nullLeftThrough(nullLeftThrough) {
        if (!collator) {
            ThrowSEInvalidArgument("ETree\\ETSubqueryComparisonT", __LINE__);
        }
    }

    ETBoolean Evaluate() override {
        this->ResetDataRequests();
        ETRelationalExpr& subquery = *this->GetRightOperand();
        subquery.Reset();
        this->GetLeftOperand()->RetrieveData(this->GetLeftRequest());
        const bool answerAtOnce = !m_nullLeftThrough && this->GetLeftRequest().GetSqlData()->IsNull();
        return ETScanSubquery<Any>(subquery, m_moveRequest, answerAtOnce, [this] {
            this->RetrieveSubqueryValue();
            return m_functor();
        });
    }

private:
    F m_functor;
    bool m_nullLeftThrough;
    ETMoveRequest m_moveRequest;
};

// F is an ETComparisonFunctorT. Over a subquery read once into its cache, an integer IN sorts the
// subquery's values at its first test after opening and searches them at every test: tested for every
// row of an outer input, it would otherwise pass over every row again each time. The values hold
// until the node closes, when the cache lets its rows go too.
template <class F>
class ETInSQPredicateT : public ETTypedSubqueryConditionT<ETInSQPredicate, true, F> {
    using Scan = ETTypedSubqueryConditionT<ETInSQPredicate, true, F>;
    using Value = typename F::ValueType;
    static constexpr bool kSorts = std::is_integral_v<Value> && F::kOperator == ET_COMPARE_EQ;

public:
    ETInSQPredicateT(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                     Support::AutoPtr<ETRelationalExpr> subquery)
        : Scan(metadata, std::move(left), std::move(subquery)),
          m_readOnce(kSorts && dynamic_cast<ETRelationalCache*>(this->GetRightOperand()) != nullptr) {}

    ETBoolean Evaluate() override {
        if constexpr (kSorts) {
            if (m_readOnce) {
                return EvaluateSorted();
            }
        }
        return Scan::Evaluate();
    }

    void Close() override {
        m_values.Clear();
        Scan::Close();
    }

private:
    ETBoolean EvaluateSorted() {
        Support::SqlData& left = *this->GetLeftRequest().GetSqlData();
        left.SetNull(false);
        this->GetLeftOperand()->RetrieveData(this->GetLeftRequest());
        if (!m_values.IsFilled()) {
            Fill();
        }
        if (left.IsNull()) {
            return m_values.HasRows() ? ET_UNKNOWN : ET_FALSE;
        }
        Value value;
        std::memcpy(&value, left.GetBuffer(), sizeof(value));
        return m_values.Find(value);
    }

    void Fill() {
        // Also after a pass that failed part way: what it had read is not all of the values.
        m_values.Clear();
        ETRelationalExpr& subquery = *this->GetRightOperand();
        subquery.Reset();
        Support::SqlData& right = *this->GetRightRequest().GetSqlData();
        while (subquery.Move(m_moveRequest)) {
            right.SetNull(false);
            this->RetrieveSubqueryValue();
            m_values.Add(right);
        }
        m_values.Finish();
    }

    bool m_readOnce;
    ETSortedInValuesT<std::conditional_t<kSorts, Value, int32_t>> m_values;
    ETMoveRequest m_moveRequest;
};

template <class F>
class ETAnyQuantifiedComparisonT : public ETTypedSubqueryConditionT<ETQuantifiedComparison, true, F> {
public:
    ETAnyQuantifiedComparisonT(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                               Support::AutoPtr<ETRelationalExpr> subquery)
        : ETTypedSubqueryConditionT<ETQuantifiedComparison, true, F>(ETQuantifiedComparison::kAny, metadata,
                                                                     std::move(left), std::move(subquery)) {}
};

template <class F>
class ETAllQuantifiedComparisonT : public ETTypedSubqueryConditionT<ETQuantifiedComparison, false, F> {
public:
    ETAllQuantifiedComparisonT(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                               Support::AutoPtr<ETRelationalExpr> subquery)
        : ETTypedSubqueryConditionT<ETQuantifiedComparison, false, F>(ETQuantifiedComparison::kAll, metadata,
                                                                      std::move(left), std::move(subquery)) {}
};

// nullAsEmpty goes with F's NULL-as-empty rule: only then is a NULL left value compared row by row.
template <class F>
class ETCharInSQPredicateT : public ETCharSubqueryConditionT<ETInSQPredicate, true, F> {
public:
    ETCharInSQPredicateT(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                         Support::AutoPtr<ETRelationalExpr> subquery, Support::SharedPtr<ICollator> collator,
                         bool nullAsEmpty)
        : ETCharSubqueryConditionT<ETInSQPredicate, true, F>(std::move(collator), nullAsEmpty, metadata,
                                                             std::move(left), std::move(subquery)) {}
};

template <class F>
class ETAnyCharQuantifiedComparisonT : public ETCharSubqueryConditionT<ETCharQuantifiedComparison, true, F> {
public:
    ETAnyCharQuantifiedComparisonT(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                                   Support::AutoPtr<ETRelationalExpr> subquery,
                                   Support::SharedPtr<ICollator> collator, bool nullLeftThrough)
        : ETCharSubqueryConditionT<ETCharQuantifiedComparison, true, F>(
              std::move(collator), nullLeftThrough, ETQuantifiedComparison::kAny, metadata, std::move(left),
              std::move(subquery)) {}
};

template <class F>
class ETAllCharQuantifiedComparisonT : public ETCharSubqueryConditionT<ETCharQuantifiedComparison, false, F> {
public:
    ETAllCharQuantifiedComparisonT(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                                   Support::AutoPtr<ETRelationalExpr> subquery,
                                   Support::SharedPtr<ICollator> collator, bool nullLeftThrough)
        : ETCharSubqueryConditionT<ETCharQuantifiedComparison, false, F>(
              std::move(collator), nullLeftThrough, ETQuantifiedComparison::kAll, metadata, std::move(left),
              std::move(subquery)) {}
};

}  // namespace Orvex::SQLEngine
