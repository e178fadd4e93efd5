// ETConvert: a value changed to the type of the cell it is read into, by the SQL-to-SQL converter of
// the two types.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class ConversionResult;
class ISqlToSqlConverter;
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// The target type is that of each request's cell; it must not change between calls, since the
// converter is chosen at the first. A literal operand (or a negated one) is read and converted once,
// whole; later reads, of any row and any piece, are served from that copy, and its warning is posted
// again at the start of each value.
class ETConvert : public ETUnaryValueExpr {
public:
    // The operand's type is copied. The listener is not owned; null throws "InvalidArgument".
    ETConvert(const Support::SqlTypeMetadata& operandType, Support::SharedPtr<ETValueExpr> operand,
              Support::IWarningListener* listener);
    ~ETConvert() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 19; }
    Support::orvex_wstring GetLogString() const override;
    // A pair of types without a converter throws "DataConvAlgorithmNotSupported" here, at the first
    // value that is not NULL. Errors of a conversion come from the listener.
    bool RetrieveData(ETDataRequest& request) override;

private:
    bool ServeConstant(ETDataRequest& request);
    Support::AutoPtr<Support::ConversionResult> Convert(ETDataRequest& request);

    ETDataRequest m_operandRequest;
    Support::IWarningListener* m_listener;
    Support::AutoPtr<Support::ISqlToSqlConverter> m_converter;
    bool m_isLiteral;
    // Whether the two types admit exact rounding at all, decided at the first conversion.
    bool m_isRoadChosen = false;
    bool m_mayRoundExactly = false;

    // The literal's converted value, filled by the first read.
    bool m_isFilled = false;
    bool m_isConstantNull = false;
    std::vector<char> m_constant;
    Support::AutoPtr<Support::ConversionResult> m_constantResult;
};

}  // namespace Orvex::SQLEngine
