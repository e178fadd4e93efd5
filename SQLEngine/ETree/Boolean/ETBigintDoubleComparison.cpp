#include "SQLEngine/ETree/Boolean/ETBigintDoubleComparison.h"

#include <cstring>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/ETFloatingOrder.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETBigintDoubleComparisonUnit = "ETree\\Boolean\\ETBigintDoubleComparison";

template <class I>
int32_t CompareCell(Support::SqlData& integer, double value) {
    I held;
    std::memcpy(&held, integer.GetBuffer(), sizeof(held));
    return ETCompareIntegerWithDouble(held, value);
}

bool OrderHolds(int32_t operatorCode, int32_t order) {
    switch (operatorCode) {
    case ET_COMPARE_EQ:
        return order == 0;
    case ET_COMPARE_NE:
        return order != 0;
    case ET_COMPARE_GT:
        return order > 0;
    case ET_COMPARE_GE:
        return order >= 0;
    case ET_COMPARE_LT:
        return order < 0;
    case ET_COMPARE_LE:
        return order <= 0;
    default:
        ThrowSEInvalidOperation("Evaluate", kETBigintDoubleComparisonUnit, __LINE__);
    }
}

}  // namespace

ETBigintDoubleComparison::ETBigintDoubleComparison(int32_t operatorCode,
                                                   Support::SqlTypeMetadata* integerType,
                                                   Support::SqlTypeMetadata* doubleType,
                                                   Support::SharedPtr<ETValueExpr> left,
                                                   Support::SharedPtr<ETValueExpr> right, bool integerIsLeft)
    : ETComparison(operatorCode, doubleType, std::move(left), std::move(right)),
      m_integerIsLeft(integerIsLeft),
      m_isUnsigned(integerType != nullptr && integerType->IsUnsigned()) {
    if (integerType == nullptr) {
        ThrowSEInvalidArgument(kETBigintDoubleComparisonUnit, __LINE__);
    }
    ETDataRequest& integerRequest = integerIsLeft ? GetLeftRequest() : GetRightRequest();
    integerRequest.SetMetadata(integerType, true);
}

ETBoolean ETBigintDoubleComparison::Evaluate() {
    ResetDataRequests();
    GetLeftOperand()->RetrieveData(GetLeftRequest());
    if (GetLeftRequest().GetSqlData()->IsNull()) {
        return ET_UNKNOWN;
    }
    GetRightOperand()->RetrieveData(GetRightRequest());
    if (GetRightRequest().GetSqlData()->IsNull()) {
        return ET_UNKNOWN;
    }
    Support::SqlData& integer = *(m_integerIsLeft ? GetLeftRequest() : GetRightRequest()).GetSqlData();
    double value;
    std::memcpy(&value, (m_integerIsLeft ? GetRightRequest() : GetLeftRequest()).GetSqlData()->GetBuffer(),
                sizeof(value));
    const int32_t order =
        m_isUnsigned ? CompareCell<uint64_t>(integer, value) : CompareCell<int64_t>(integer, value);
    return OrderHolds(GetOperatorCode(), m_integerIsLeft ? order : -order) ? ET_TRUE : ET_FALSE;
}

}  // namespace Orvex::SQLEngine
