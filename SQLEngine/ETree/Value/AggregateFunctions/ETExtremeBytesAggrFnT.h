// ETExtremeBytesAggrFnT: MIN or MAX over character or binary values, which the functor F orders; the
// shared body of ETExtremeCharAggrFn and ETExtremeBinaryAggrFn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

// F::Replaces(new bytes, new length, kept bytes, kept length) says whether a new value takes the kept
// one's place; of values F finds equal the first of the group stays.
template <class F>
class ETExtremeBytesAggrFnT : public ETAggregateFn {
public:
    ETExtremeBytesAggrFnT(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                          uint32_t aggrFunctionId, F functor)
        : ETAggregateFn(std::move(operand), argumentMetadata, aggrFunctionId, SET_QUANTIFIER_ALL),
          m_functor(std::move(functor)) {
        // A huge declared length costs nothing until values that long arrive.
        const uint64_t octets = argumentMetadata->GetOctetLength();
        m_kept.resize(octets >= 1 ? std::min<uint64_t>(octets, kInitialBytes) : kInitialBytes);
    }

    void Reset() override { m_keptLength = -1; }

    void Update() override {
        if (!RetrieveOperand()) {
            return;
        }
        Support::SqlData& value = *m_operandRequest.GetSqlData();
        const uint32_t length = value.GetLength();
        const void* bytes = value.GetBuffer();
        if (m_keptLength >= 0 &&
            !m_functor.Replaces(bytes, length, m_kept.data(), static_cast<uint32_t>(m_keptLength))) {
            return;
        }
        if (m_kept.size() < length) {
            // Doubling past the need keeps a group of growing values to a few reallocations.
            m_kept.resize(static_cast<std::size_t>(length) * 2);
        }
        if (length != 0) {
            std::memcpy(m_kept.data(), bytes, length);
        }
        m_keptLength = length;
    }

    // Delivers the part the request asks for, from its offset and up to its maximum size; true while
    // more of the value remains.
    bool RetrieveData(ETDataRequest& request) override {
        if (m_keptLength < 0) {
            return WriteNull(request);
        }
        const uint64_t offset = static_cast<uint64_t>(std::max<int64_t>(request.GetOffset(), 0));
        const uint64_t total = static_cast<uint64_t>(m_keptLength);
        uint64_t remaining = offset < total ? total - offset : 0;
        const bool cut = request.GetMaxSize() >= 0 && remaining > static_cast<uint64_t>(request.GetMaxSize());
        if (cut) {
            remaining = static_cast<uint64_t>(request.GetMaxSize());
        }
        Support::SqlData* out = request.GetSqlData();
        out->SetNull(false);
        out->SetLength(static_cast<uint32_t>(remaining));
        if (remaining != 0) {
            std::memcpy(out->GetBuffer(), m_kept.data() + offset, remaining);
        }
        return cut;
    }

    // The bytes the kept value may take before the buffer grows.
    std::size_t GetKeptCapacity() const { return m_kept.size(); }

private:
    static constexpr uint64_t kInitialBytes = 256;

    int64_t m_keptLength = -1;
    std::vector<uint8_t> m_kept;
    F m_functor;
};

}  // namespace Orvex::SQLEngine
