// ETBinaryArithmeticExpr: the binary arithmetic node: its operand data requests, operator code and tree
// answers, and the evaluation through a functor the data engine supplies.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticOperation.h"
#include "SQLEngine/ETree/Value/ETBinaryValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Each operand is requested in its own copy of the type given here, into a cell the node keeps for its
// life, so that a row's evaluation only resets and refills the two cells.
class ETBinaryArithmeticExpr : public ETBinaryValueExpr {
public:
    // The metadata stay the caller's; a null one or operand throws "InvalidArgument". The functor,
    // when given, is bound to the two requests and deleted with the node.
    ETBinaryArithmeticExpr(ETArithmeticOperation operation, Support::SqlTypeMetadata* leftMetadata,
                           Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightMetadata,
                           Support::SharedPtr<ETValueExpr> right,
                           Support::AutoPtr<DSIExtBinaryFunctor> functor);

    void Accept(ETNodeVisitor& visitor) override;
    // 15, 38, 27 and 23 for the four operators; any other code throws "InvalidArgument".
    int32_t GetNodeType() const override;
    // The division's text ends in a backslash, as the tree log has always shown it.
    Support::orvex_wstring GetLogString() const override;
    // The data engine's functor sees the NULL flags of both operands and judges them itself.
    bool RetrieveData(ETDataRequest& result) override;
    void Update() override;

    ETArithmeticOperation GetOperation() const { return m_operation; }

protected:
    // Both requests reset (NULL cleared, length 0), then both operands evaluated, left first, also when
    // the left one is NULL.
    void RetrieveOperands() {
        ResetDataRequests();
        GetLeftOperand()->RetrieveData(m_leftRequest);
        GetRightOperand()->RetrieveData(m_rightRequest);
    }
    void ResetDataRequests();

    ETDataRequest& GetLeftRequest() { return m_leftRequest; }
    ETDataRequest& GetRightRequest() { return m_rightRequest; }

private:
    // Destroyed in reverse: the functor before the requests it is bound to, the right request first.
    ETDataRequest m_leftRequest;
    ETDataRequest m_rightRequest;
    Support::AutoPtr<DSIExtBinaryFunctor> m_functor;
    ETArithmeticOperation m_operation;
};

}  // namespace Orvex::SQLEngine
