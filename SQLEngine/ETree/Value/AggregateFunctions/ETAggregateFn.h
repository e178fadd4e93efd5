// ETAggregateFn: the base of the aggregate-function nodes, which the aggregation node drives per group
// (Reset, Update for each row, RetrieveData for the result) instead of evaluating once per row.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// The algebra tree's numbering of the aggregate kinds.
enum ETAggrFunctionKind : uint32_t {
    AGGR_AVG = 0,
    AGGR_COUNT = 1,
    AGGR_COUNT_STAR = 2,
    AGGR_MAX = 3,
    AGGR_MIN = 4,
    AGGR_STDDEV = 5,
    AGGR_STDDEV_POP = 6,
    AGGR_SUM = 7,
    AGGR_VAR = 8,
    AGGR_VAR_POP = 9,
};

enum ETSetQuantifier : int32_t {
    SET_QUANTIFIER_ALL = 0,
    SET_QUANTIFIER_DISTINCT = 1,
};

class ETAggregateFn : public ETUnaryValueExpr {
public:
    static constexpr int32_t kNodeType = 16;

    // argumentMetadata is the operand's type, not the result's; it is copied into the operand request
    // and need not outlive the node. Null operand or type throws "InvalidArgument".
    ETAggregateFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                  uint32_t aggrFunctionId, int32_t setQuantifier);

    // Visited as an aggregate whatever the concrete class.
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    // Closes the operand, then empties the group.
    void Close() override;
    bool IsOpen() const override;
    void Open() override;

    int32_t GetSetQuantifier() const { return m_setQuantifier; }
    uint32_t GetAggrFunctionID() const { return m_aggrFunctionId; }

protected:
    // Retrieves the current row's operand value into the operand request; false when it is NULL.
    bool RetrieveOperand() {
        Support::SqlData* data = m_operandRequest.GetSqlData();
        data->SetNull(false);
        GetOperand()->RetrieveData(m_operandRequest);
        return !data->IsNull();
    }

    // The fixed-size value the operand request receives; the address stays for the node's life.
    template <class T>
    T* GetOperandBuffer() {
        return static_cast<T*>(m_operandRequest.GetSqlData()->GetBuffer());
    }

    // The empty-group answer of every aggregate but COUNT.
    static bool WriteNull(ETDataRequest& request) {
        request.GetSqlData()->SetNull(true);
        return false;
    }

    // Writes a fixed-size result. The NULL flag is cleared as well, so that one request can read a
    // NULL group and then a group with a value.
    template <class T>
    static bool WriteValue(ETDataRequest& request, const T& value) {
        Support::SqlData* data = request.GetSqlData();
        data->SetNull(false);
        *static_cast<T*>(data->GetBuffer()) = value;
        return false;
    }

    Support::SqlTypeMetadata* m_argumentMetadata;
    ETDataRequest m_operandRequest;

private:
    uint32_t m_aggrFunctionId;
    int32_t m_setQuantifier;
};

}  // namespace Orvex::SQLEngine
