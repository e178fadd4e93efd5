// ETComplexBooleanExpr: the base of the conditions that compare a value with the rows of a subquery
// (IN, ANY, ALL).
#pragma once

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

using ETSubqueryConditionBase =
    ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETRelationalExpr, Support::SharedPtr<ETValueExpr>,
                  Support::AutoPtr<ETRelationalExpr>>;

class ETComplexBooleanExpr : public ETSubqueryConditionBase {
public:
    // The subquery is owned from here on; metadata is copied into both requests. A null operand or
    // metadata throws "InvalidArgument", and the subquery is deleted.
    ETComplexBooleanExpr(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                         Support::AutoPtr<ETRelationalExpr> subquery);

    // The subquery opens with cursor type 0.
    void Open() override;
    void Close() override;
    // The subquery is asked only when the left value is open.
    bool IsOpen() const override;
    void Reset() override;

protected:
    void ResetDataRequests();
    // Column 0 of the subquery's current row into the right request; the subquery's answer.
    bool RetrieveSubqueryValue();
    ETDataRequest& GetLeftRequest() { return m_leftRequest; }
    ETDataRequest& GetRightRequest() { return m_rightRequest; }

private:
    ETDataRequest m_leftRequest;
    ETDataRequest m_rightRequest;
};

}  // namespace Orvex::SQLEngine
