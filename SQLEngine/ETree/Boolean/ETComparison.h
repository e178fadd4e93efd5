// ETComparison: the base of every comparison x op y of two values, and on its own the node of a
// comparison the data engine supplies as a functor.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

using ETValueComparisonBase = ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueExpr,
                                            Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>>;

class ETComparison : public ETValueComparisonBase {
public:
    // operatorCode: 0 EQ, 1 NE, 2 GT, 3 GE, 4 LT, 5 LE. Both requests take their own copy of
    // metadata, the type both operands are compared in. The functor may be null (the typed subclasses
    // compare themselves) and is bound to the two requests. A null operand or metadata throws
    // "InvalidArgument", and what was given is released.
    ETComparison(int32_t operatorCode, Support::SqlTypeMetadata* metadata,
                 Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
                 Support::AutoPtr<DSIExtBinaryFunctor> functor = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 5; }
    // An operator code outside 0 to 5 throws "InvalidOperation".
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    void Close() override;
    // The right operand is asked only when the left one is open.
    bool IsOpen() const override;
    void Reset() override;
    // The functor's answer; NULL operands are handed to it as they are.
    ETBoolean Evaluate() override;

    int32_t GetOperatorCode() const { return m_operatorCode; }

protected:
    void ResetDataRequests();
    ETDataRequest& GetLeftRequest() { return m_leftRequest; }
    ETDataRequest& GetRightRequest() { return m_rightRequest; }

private:
    // Destroyed in reverse: the functor goes before the requests it reads.
    ETDataRequest m_leftRequest;
    ETDataRequest m_rightRequest;
    int32_t m_operatorCode;
    Support::AutoPtr<DSIExtBinaryFunctor> m_functor;
};

}  // namespace Orvex::SQLEngine
