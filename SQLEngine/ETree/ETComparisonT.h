// ETComparisonT: x op y over two values of one fixed-size cell type, the operator and type fixed by
// the functor F, so a row costs two retrievals and an inlined compare.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Relational/ETOuterRelations.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

template <class F>
class ETComparisonT : public ETComparison {
public:
    // As ETComparison; operatorCode only names the operator in the log, F decides.
    ETComparisonT(int32_t operatorCode, Support::SqlTypeMetadata* metadata,
                  Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right)
        : ETComparison(operatorCode, metadata, std::move(left), std::move(right)),
          m_functor(&GetLeftRequest(), &GetRightRequest()),
          m_left(GetLeftRequest().GetSqlData()),
          m_right(GetRightRequest().GetSqlData()) {}

    void Open() override {
        ForgetOuterRow();
        ETComparison::Open();
    }
    void Close() override {
        ForgetOuterRow();
        ETComparison::Close();
    }
    void Reset() override {
        ForgetOuterRow();
        ETComparison::Reset();
    }

    // Unknown when either value is NULL; a NULL left value spares the right operand.
    ETBoolean Evaluate() override {
        if (m_left.Read(*GetLeftOperand(), GetLeftRequest())) {
            return ET_UNKNOWN;
        }
        if (m_right.Read(*GetRightOperand(), GetRightRequest())) {
            return ET_UNKNOWN;
        }
        return m_functor();
    }

    void KeepOuterOperands(const ETOuterRelations& outer) override {
        m_left.m_keeps = outer.Supplies(GetLeftOperand());
        m_right.m_keeps = outer.Supplies(GetRightOperand());
    }
    void ForgetOuterRow() override {
        m_left.m_isKept = false;
        m_right.m_isKept = false;
    }

private:
    // One operand's cell, which stays the same for the node's life, and whether the value in it
    // still stands for the outer row.
    struct Operand {
        explicit Operand(Support::SqlData* data) : m_data(data) {}

        // True when the value is NULL.
        bool Read(ETValueExpr& operand, ETDataRequest& request) {
            if (!m_isKept) {
                // Fixed-size cells have no length to reset, so clearing the NULL flag readies the
                // request without the call ResetCell makes.
                m_data->SetNull(false);
                operand.RetrieveData(request);
                m_isKept = m_keeps;
            }
            return m_data->IsNull();
        }

        Support::SqlData* m_data;
        bool m_keeps = false;
        bool m_isKept = false;
    };

    F m_functor;
    Operand m_left;
    Operand m_right;
};

}  // namespace Orvex::SQLEngine
