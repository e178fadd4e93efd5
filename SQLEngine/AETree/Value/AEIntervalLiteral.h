// AEIntervalLiteral: an interval literal with its leading and fractional seconds precision.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

// Kinds 10 to 22: YEAR, YEAR TO MONTH, MONTH, DAY, DAY TO HOUR, DAY TO MINUTE, DAY TO SECOND, HOUR,
// HOUR TO MINUTE, HOUR TO SECOND, MINUTE, MINUTE TO SECOND, SECOND.
class AEIntervalLiteral : public AETerminalExprT<AEValueExpr> {
public:
    // An empty text or a kind outside 10 to 22 throws "InvalidArgument"; a precision above 9 throws
    // the type system's precision error.
    AEIntervalLiteral(int32_t literalType, const Support::orvex_wstring& text, uint32_t leadingPrecision,
                      int32_t fractionalPrecision);
    AEIntervalLiteral(const AEIntervalLiteral& other);

    void Accept(AENodeVisitor& visitor) override;
    AEIntervalLiteral* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsEqualIgnoringChildren(const AENode* other) const override;
    const AEIntervalLiteral* GetAsIntervalLiteral() const override;
    AEIntervalLiteral* GetAsIntervalLiteral() override;
    uint32_t GetColumnSize() override;

    int32_t GetLiteralType() const { return m_literalType; }
    const Support::orvex_wstring& GetLiteralValue() const { return m_text; }
    // The ODBC interval type code of a kind; any other kind throws "InvalidArgument".
    static int16_t GetIntervalSqlType(int32_t literalType);

protected:
    const DSI::DSIColumnMetadata& GetDefaultColumnMetadata() const override;

private:
    int32_t m_literalType;
    Support::orvex_wstring m_text;
};

}  // namespace Orvex::SQLEngine
