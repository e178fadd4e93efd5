// ETUnaryArithmeticExpr: the unary minus node: its operand data request and tree answers, and the
// evaluation through a functor the data engine supplies.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtUnaryFunctor.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETUnaryArithmeticExpr : public ETUnaryValueExpr {
public:
    // The metadata stays the caller's; a null one or operand throws "InvalidArgument". The functor,
    // when given, is bound to the operand request and deleted with the node.
    ETUnaryArithmeticExpr(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> operand,
                          Support::AutoPtr<DSIExtUnaryFunctor> functor);

    void Accept(ETNodeVisitor& visitor) override;
    // 28, whatever the operand's type.
    int32_t GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // A NULL operand gives NULL without the data engine's functor being asked.
    bool RetrieveData(ETDataRequest& result) override;

protected:
    // The request reset (NULL cleared, length 0), then the operand evaluated into it.
    void RetrieveOperand();

    ETDataRequest& GetOperandRequest() { return m_request; }

private:
    ETDataRequest m_request;
    Support::AutoPtr<DSIExtUnaryFunctor> m_functor;
};

}  // namespace Orvex::SQLEngine
