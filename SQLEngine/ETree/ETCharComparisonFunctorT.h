// ETCharComparisonFunctorT: compares the current character values of two data requests through a
// collator, trailing spaces and tabs removed first. N = 0: a NULL makes the answer unknown. N = 1:
// NULL counts as empty (engine property 0 "Y"), so NULL, empty and all-blank values are equal, a
// NULL never matches a non-empty value, and the answer is never unknown.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TrailingBlankTrimmer.h"

namespace Orvex::SQLEngine {

// Each side has its own trimmer: a converting trimmer's result lives in the trimmer until its next
// use, and both results are needed at once. Both requests are of one type, so the left one's encoding
// serves both. The collator is not checked here; the node that embeds the functor refuses a null one.
template <ETComparisonOperator Op, int N>
class ETCharComparisonFunctorT {
public:
    static constexpr ETComparisonOperator kOperator = Op;

    ETCharComparisonFunctorT(ETDataRequest* leftRequest, ETDataRequest* rightRequest,
                             Support::SharedPtr<ICollator> collator)
        : m_leftRequest(leftRequest),
          m_rightRequest(rightRequest),
          m_collator(std::move(collator)),
          m_leftTrimmer(Support::TrailingBlankTrimmer::Create(leftRequest->GetMetadata()->GetEncoding())),
          m_rightTrimmer(Support::TrailingBlankTrimmer::Create(leftRequest->GetMetadata()->GetEncoding())) {}

    ETBoolean operator()() {
        Support::SqlData& left = *m_leftRequest->GetSqlData();
        Support::SqlData& right = *m_rightRequest->GetSqlData();
        if constexpr (N == 0) {
            if (left.IsNull() || right.IsNull()) {
                return ET_UNKNOWN;
            }
        }
        const Support::TrailingBlankTrimmer::Result l = m_leftTrimmer->Trim(left);
        const Support::TrailingBlankTrimmer::Result r = m_rightTrimmer->Trim(right);
        if constexpr (N != 0) {
            if (l.second == 0 && r.second == 0) {
                return ETComparisonHolds<Op, int32_t>(0, 0) ? ET_TRUE : ET_FALSE;
            }
            if (l.first == nullptr || r.first == nullptr) {
                return ET_FALSE;
            }
        }
        // Only the sign of the collator's result counts: compared with 0 it answers as the values would.
        const int32_t order = m_collator->Compare(l.first, l.second, r.first, r.second);
        return ETComparisonHolds<Op, int32_t>(order, 0) ? ET_TRUE : ET_FALSE;
    }

private:
    ETDataRequest* m_leftRequest;
    ETDataRequest* m_rightRequest;
    Support::SharedPtr<ICollator> m_collator;
    Support::AutoPtr<Support::TrailingBlankTrimmer> m_leftTrimmer;
    Support::AutoPtr<Support::TrailingBlankTrimmer> m_rightTrimmer;
};

template <int N>
using ETEQCharFunctorT = ETCharComparisonFunctorT<ET_COMPARE_EQ, N>;
template <int N>
using ETNECharFunctorT = ETCharComparisonFunctorT<ET_COMPARE_NE, N>;
template <int N>
using ETGTCharFunctorT = ETCharComparisonFunctorT<ET_COMPARE_GT, N>;
template <int N>
using ETGECharFunctorT = ETCharComparisonFunctorT<ET_COMPARE_GE, N>;
template <int N>
using ETLTCharFunctorT = ETCharComparisonFunctorT<ET_COMPARE_LT, N>;
template <int N>
using ETLECharFunctorT = ETCharComparisonFunctorT<ET_COMPARE_LE, N>;

}  // namespace Orvex::SQLEngine
