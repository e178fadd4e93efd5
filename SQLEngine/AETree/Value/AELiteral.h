// AELiteral: a literal written in the statement; it keeps the value's text and derives its SQL type
// from it, and is re-typed to the type of the column or operand it meets.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

// Kinds: 0 approximate numeric, 1 binary, 2 character string, 3 data-type keyword, 4 date, 5 decimal,
// 6 GUID, 7 time, 8 timestamp, 9 integer. The text is the decoded value: enclosing quotes removed and
// doubled quotes already single, so whoever writes it back as SQL quotes it again.
class AELiteral : public AETerminalExprT<AEValueExpr> {
public:
    // An empty text or an unknown kind throws "InvalidArgument"; a malformed text throws the type
    // system's parse error, a number no exact numeric holds "MaxPrecisionExceeded".
    AELiteral(int32_t literalType, const Support::orvex_wstring& text, bool isWideCharacter, bool isUnsigned);
    AELiteral(const AELiteral& other);

    void Accept(AENodeVisitor& visitor) override;
    AELiteral* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsEqualIgnoringChildren(const AENode* other) const override;
    const AELiteral* GetAsLiteral() const override;
    AELiteral* GetAsLiteral() override;
    uint32_t GetColumnSize() override;
    const DSI::DSIColumnMetadata& ReadColumnMetadata() override;

    int32_t GetLiteralType() const { return m_literalType; }
    const Support::orvex_wstring& GetLiteralValue() const { return m_text; }
    int16_t GetSqlType() const { return m_sqlType; }
    bool IsUnsigned() const { return m_isUnsigned; }
    // Gives the literal the type of the column or argument it feeds; the kind follows the type.
    void UpdateSqlType(int16_t sqlType);
    // The same with the sign the new type takes.
    void UpdateSqlType(int16_t sqlType, bool isUnsigned);
    // Kinds compare; numbers and GUIDs compare case-blind, strings, dates and integers exactly, and
    // binary strings and keywords never compare equal.
    bool IsEqualValue(const AELiteral& other) const;

protected:
    const DSI::DSIColumnMetadata& GetDefaultColumnMetadata() const override;

private:
    void Retype(int16_t sqlType);
    void DetermineSqlType(bool isWideCharacter, int16_t& out_sqlType, int16_t& out_scale,
                          int16_t& out_precision);
    void ApplySqlType(int16_t sqlType, int16_t scale, int16_t precision);

    int32_t m_literalType;
    Support::orvex_wstring m_text;
    int16_t m_sqlType = 0;
    bool m_isUnsigned;
};

}  // namespace Orvex::SQLEngine
