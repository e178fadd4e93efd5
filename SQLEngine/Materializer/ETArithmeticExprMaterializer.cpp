#include "SQLEngine/Materializer/ETArithmeticExprMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using Support::SharedPtr;
using Support::SqlTypeMetadata;

namespace {

// The type an operand of an exact result is computed in: its own, so that no conversion cuts it or
// overflows (a quotient's type has few whole digits, a product's capped type few decimals); the
// functors carry every digit and fit the value to the result's type. An integer becomes a DECIMAL of
// its digits; an operand of no number type converts to the result's type.
SqlTypeMetadata ExactOperandType(const SqlTypeMetadata& operand, const SqlTypeMetadata& result) {
    if (operand.IsExactNumeric()) {
        return operand;
    }
    if (!operand.IsInteger()) {
        return result;
    }
    SqlTypeMetadata type =
        Support::SqlTypeMetadataFactory::GetInstance().MakeNewSqlTypeMetadata(result.GetSqlType(), false, 0);
    type.SetPrecision(operand.GetPrecision());
    type.SetScale(0);
    type.SetLengthOrIntervalPrecision(static_cast<uint64_t>(operand.GetPrecision()));
    return type;
}

}  // namespace

ETArithmeticExprMaterializer::ETArithmeticExprMaterializer(ETMaterializer* materializer)
    : m_materializer(materializer) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
}

SharedPtr<ETValueExpr> ETArithmeticExprMaterializer::MaterializeBinaryArithmeticExpr(
    AEBinaryValueExpr* node, ETArithmeticOperation operation) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    AEValueExpr* leftNode = node->GetLeftOperand();
    AEValueExpr* rightNode = node->GetRightOperand();
    SharedPtr<ETValueExpr> left = m_materializer->MaterializeValueExpr(leftNode);
    SharedPtr<ETValueExpr> right = m_materializer->MaterializeValueExpr(rightNode);
    Support::SqlTypeMetadata* resultType = node->GetMetadata();
    if (!node->GetConvertOperands()) {
        return ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
            operation, resultType, leftNode->GetMetadata(), std::move(left), rightNode->GetMetadata(),
            std::move(right), m_materializer->GetFunctorFactory());
    }
    Support::IWarningListener* listener = m_materializer->GetExecutorContext()->GetWarningListener();
    if (resultType->IsExactNumeric()) {
        SqlTypeMetadata leftType = ExactOperandType(*leftNode->GetMetadata(), *resultType);
        SqlTypeMetadata rightType = ExactOperandType(*rightNode->GetMetadata(), *resultType);
        ETMaterializerUtils::ConvertValueIfNeeded(leftNode, leftType, left, listener);
        ETMaterializerUtils::ConvertValueIfNeeded(rightNode, rightType, right, listener);
        return ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
            operation, resultType, &leftType, std::move(left), &rightType, std::move(right),
            m_materializer->GetFunctorFactory());
    }
    ETMaterializerUtils::ConvertValueIfNeeded(leftNode, *resultType, left, listener);
    ETMaterializerUtils::ConvertValueIfNeeded(rightNode, *resultType, right, listener);
    return ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
        operation, resultType, std::move(left), std::move(right), m_materializer->GetFunctorFactory());
}

SharedPtr<ETValueExpr> ETArithmeticExprMaterializer::MaterializeNegate(AENegate* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    AEValueExpr* operandNode = node->GetOperand();
    SharedPtr<ETValueExpr> operand = m_materializer->MaterializeValueExpr(operandNode);
    Support::SqlTypeMetadata* resultType = node->GetMetadata();
    ETMaterializerUtils::ConvertValueIfNeeded(operandNode, *resultType, operand,
                                              m_materializer->GetExecutorContext()->GetWarningListener());
    return ETArithmeticExprFactory::MakeNewUnaryArithmeticExpr(resultType, std::move(operand),
                                                               m_materializer->GetFunctorFactory());
}

}  // namespace Orvex::SQLEngine
