// ETNullPredicate: value IS NULL. IS NOT NULL is an ETNot around it.
#pragma once

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Never unknown.
class ETNullPredicate : public ETUnaryExprT<ETBooleanExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>> {
public:
    // operandType is copied. emptyIsNull (engine property 0 "Y") makes a value of length 0 count as
    // NULL too. A null operand or type throws "InvalidArgument".
    ETNullPredicate(Support::SqlTypeMetadata* operandType, Support::SharedPtr<ETValueExpr> operand,
                    bool emptyIsNull);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 11; }
    Support::orvex_wstring GetLogString() const override;
    void Open() override { GetOperand()->Open(); }
    void Close() override { GetOperand()->Close(); }
    bool IsOpen() const override { return GetOperand()->IsOpen(); }
    void Reset() override { GetOperand()->Reset(); }
    ETBoolean Evaluate() override;

private:
    ETDataRequest m_request;
    bool m_emptyIsNull;
};

}  // namespace Orvex::SQLEngine
