// ETExtremeCharAggrFn: MIN or MAX over CHAR, VARCHAR, WCHAR and WVARCHAR values, ordered by the
// collator of the aggregate's column.
#pragma once

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETExtremeBytesAggrFnT.h"

namespace Orvex::SQLEngine {

class ETMinCharFunctor {
public:
    static constexpr uint32_t kAggrFunctionId = AGGR_MIN;

    explicit ETMinCharFunctor(Support::SharedPtr<ICollator> collator) : m_collator(std::move(collator)) {}
    bool Replaces(const void* bytes, uint32_t length, const void* kept, uint32_t keptLength) const {
        return m_collator->Compare(bytes, length, kept, keptLength) < 0;
    }

private:
    Support::SharedPtr<ICollator> m_collator;
};

class ETMaxCharFunctor {
public:
    static constexpr uint32_t kAggrFunctionId = AGGR_MAX;

    explicit ETMaxCharFunctor(Support::SharedPtr<ICollator> collator) : m_collator(std::move(collator)) {}
    bool Replaces(const void* bytes, uint32_t length, const void* kept, uint32_t keptLength) const {
        return m_collator->Compare(bytes, length, kept, keptLength) > 0;
    }

private:
    Support::SharedPtr<ICollator> m_collator;
};

template <class F>
class ETExtremeCharAggrFn : public ETExtremeBytesAggrFnT<F> {
public:
    // The collator comes from the factory for the aggregate column's collation and the argument's
    // encoding; its failure leaves the constructor.
    ETExtremeCharAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                        const DSI::DSIColumnMetadata& columnMetadata, ICollatorFactory& collatorFactory)
        : ETExtremeBytesAggrFnT<F>(std::move(operand), argumentMetadata, F::kAggrFunctionId,
                                   F(collatorFactory.CreateCollator(columnMetadata.m_collation,
                                                                    argumentMetadata->GetEncoding()))) {}

    Support::orvex_wstring GetLogString() const override { return u"ETExtremeCharAggrFn"; }
};

}  // namespace Orvex::SQLEngine
