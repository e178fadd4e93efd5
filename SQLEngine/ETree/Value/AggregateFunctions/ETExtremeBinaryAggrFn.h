// ETExtremeBinaryAggrFn: MIN or MAX over BINARY and VARBINARY values, ordered as the sort orders them:
// byte by byte, a prefix before the longer value.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETExtremeBytesAggrFnT.h"
#include "SQLEngine/TemporaryTable/ETBinaryCellComparator.h"

namespace Orvex::SQLEngine {

class ETMinBinaryFunctor {
public:
    static constexpr uint32_t kAggrFunctionId = AGGR_MIN;

    bool Replaces(const void* bytes, uint32_t length, const void* kept, uint32_t keptLength) {
        return m_order.Compare(bytes, length, kept, keptLength) < 0;
    }

private:
    ETBinaryCellComparator m_order;
};

class ETMaxBinaryFunctor {
public:
    static constexpr uint32_t kAggrFunctionId = AGGR_MAX;

    bool Replaces(const void* bytes, uint32_t length, const void* kept, uint32_t keptLength) {
        return m_order.Compare(bytes, length, kept, keptLength) > 0;
    }

private:
    ETBinaryCellComparator m_order;
};

template <class F>
class ETExtremeBinaryAggrFn : public ETExtremeBytesAggrFnT<F> {
public:
    ETExtremeBinaryAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata)
        : ETExtremeBytesAggrFnT<F>(std::move(operand), argumentMetadata, F::kAggrFunctionId, F()) {}

    Support::orvex_wstring GetLogString() const override { return u"ETExtremeBinaryAggrFn"; }
};

}  // namespace Orvex::SQLEngine
