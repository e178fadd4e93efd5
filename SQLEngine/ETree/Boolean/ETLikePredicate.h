// ETLikePredicate: value LIKE pattern [ESCAPE escape], matched character by character.
#pragma once

#include <string>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Every value is decoded from its cell's encoding to UTF-16 before matching, so "_" and the escape
// are one character each even where a character takes several bytes (UTF-8). No case folding and no
// collation: units compare as they are.
class ETLikePredicate
    : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
                           Support::SharedPtr<ETValueExpr>> {
public:
    // metadata is the type of value and pattern (copied); escape may be empty. emptyIsNull (engine
    // property 0 "Y") makes an empty value or pattern count as NULL, so NULL LIKE '' holds. A null
    // value, pattern or metadata throws "InvalidArgument".
    ETLikePredicate(Support::SqlTypeMetadata* metadata, bool emptyIsNull,
                    Support::SharedPtr<ETValueExpr> value, Support::SharedPtr<ETValueExpr> pattern,
                    Support::SharedPtr<ETValueExpr> escape);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 9; }
    uint64_t GetNumChildren() const override;
    // 2 is the escape, when there is one.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void Reset() override;
    // Unknown for a NULL value, pattern or escape; an escape that is not one character raises
    // SESqlErrorException "InvalidEscapeChar" with its text.
    ETBoolean Evaluate() override;

private:
    // Fills text with the cell's characters, NUL-terminated; the buffer is reused row after row.
    static void Decode(ETDataRequest& request, std::u16string& text);

    Support::SharedPtr<ETValueExpr> m_escape;
    ETDataRequest m_valueRequest;
    ETDataRequest m_patternRequest;
    ETDataRequest m_escapeRequest;
    bool m_emptyIsNull;
    std::u16string m_valueText;
    std::u16string m_patternText;
    std::u16string m_escapeText;
};

}  // namespace Orvex::SQLEngine
