#include "SQLEngine/ETree/Boolean/ETComplexBooleanExpr.h"

#include <utility>

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

ETComplexBooleanExpr::ETComplexBooleanExpr(Support::SqlTypeMetadata* metadata,
                                           Support::SharedPtr<ETValueExpr> left,
                                           Support::AutoPtr<ETRelationalExpr> subquery)
    : ETSubqueryConditionBase(std::move(left), std::move(subquery)) {
    m_rightRequest.SetMetadata(metadata, true);
    m_rightRequest.SetMaxSize(-1);
    m_leftRequest.SetMetadata(metadata, true);
    m_leftRequest.SetMaxSize(-1);
}

void ETComplexBooleanExpr::Open() {
    GetLeftOperand()->Open();
    GetRightOperand()->Open(0);
}

void ETComplexBooleanExpr::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
}

bool ETComplexBooleanExpr::IsOpen() const {
    return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen();
}

void ETComplexBooleanExpr::Reset() {
    GetLeftOperand()->Reset();
    GetRightOperand()->Reset();
}

void ETComplexBooleanExpr::ResetDataRequests() {
    m_leftRequest.ResetCell();
    m_rightRequest.ResetCell();
}

bool ETComplexBooleanExpr::RetrieveSubqueryValue() {
    m_rightRequest.GetSqlData()->SetNull(false);
    return GetRightOperand()->RetrieveData(0, m_rightRequest);
}

}  // namespace Orvex::SQLEngine
