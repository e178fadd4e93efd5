#include "SQLEngine/Materializer/ETArithmeticExprMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"

namespace Orvex::SQLEngine {

using Support::SharedPtr;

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
