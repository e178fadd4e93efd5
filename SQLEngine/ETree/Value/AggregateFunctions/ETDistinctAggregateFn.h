// ETDistinctAggregateFn: the base of the DISTINCT aggregates: the group's values go into a value store,
// and the first read of the result walks its distinct values once, through the subclass's
// CalculateValue.
#pragma once

#include <cstdint>
#include <utility>

#include "DSI/DSICollation.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "SQLEngine/ETree/Value/ETDistinctValueStore.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

// R is the result, T the type each distinct value is read back as.
template <class R, class T>
class ETDistinctAggregateFn : public ETAggregateFn {
public:
    static constexpr int32_t kNodeType = 22;
    static constexpr uint64_t kBlockBytes = 16384;
    static constexpr uint32_t kBlockCount = 8;
    static constexpr uint8_t kBytesPerChar = 2;

    // argumentColumnSize sizes the store's cell; argumentCollation decides which character values are
    // equal, as it does for MIN, MAX and GROUP BY. The cancel flag must outlive the node.
    ETDistinctAggregateFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                          uint32_t argumentColumnSize, uint32_t aggrFunctionId,
                          const SECancelFlag* cancelFlag, DSIExtDataEngineContext& context,
                          const DSI::DSICollation& argumentCollation)
        : ETAggregateFn(std::move(operand), argumentMetadata, aggrFunctionId, SET_QUANTIFIER_DISTINCT),
          m_valueStore(new ETDistinctValueStore(*argumentMetadata, argumentCollation, argumentColumnSize,
                                                kBytesPerChar, kBlockBytes, kBlockCount, cancelFlag,
                                                context)) {
        // Values are compared whole: long values that agree in their first bytes are distinct.
        if (argumentMetadata->IsLong()) {
            m_operandRequest.SetMaxSize(-1);
        }
    }

    int32_t GetNodeType() const override { return kNodeType; }

    // The flags are left as they are: the aggregation node resets every aggregate before a group.
    void Close() override {
        GetOperand()->Close();
        m_valueStore->Reset();
    }

    void Reset() override {
        m_valueStore->Reset();
        m_isCalculated = false;
        m_isNull = true;
        m_hasDistinctValue = false;
    }

    // Duplicates are stored too: the store yields each distinct value once when read back.
    void Update() override {
        if (!RetrieveOperand()) {
            return;
        }
        m_valueStore->BeginWrite();
        m_valueStore->WriteData(m_operandRequest.GetSqlData(), 0);
    }

    // Only the first read of a group walks the store. A failure (a cancel among them) leaves the
    // result to be calculated again.
    bool RetrieveData(ETDataRequest& request) override {
        if (!m_isCalculated) {
            m_isNull = CalculateValue(m_result);
            m_isCalculated = true;
        }
        return m_isNull ? WriteNull(request) : WriteResult(request, m_result);
    }

protected:
    // Computes the group's result from the distinct values; true when it is NULL.
    virtual bool CalculateValue(R& result) = 0;

    virtual bool WriteResult(ETDataRequest& request, const R& result) { return WriteValue(request, result); }

    bool MoveToNextDistinctValue() {
        m_hasDistinctValue = m_valueStore->MoveNext();
        return m_hasDistinctValue;
    }

    // The value the last MoveToNextDistinctValue stood on; without one "InvalidOperation" and out is
    // untouched. The value passes through the operand request, which Update no longer needs.
    void GetDistinctValue(T& out) {
        if (!m_hasDistinctValue) {
            ThrowSEInvalidOperation("GetDistinctValue", "ETree\\Value\\ETDistinctValueStore", __LINE__);
        }
        m_valueStore->RetrieveValue(m_operandRequest);
        out = *GetOperandBuffer<T>();
    }

private:
    Support::AutoPtr<ETDistinctValueStore> m_valueStore;
    R m_result{};
    bool m_isCalculated = false;
    bool m_isNull = true;
    bool m_hasDistinctValue = false;
};

}  // namespace Orvex::SQLEngine
