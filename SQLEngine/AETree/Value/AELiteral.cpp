#include "SQLEngine/AETree/Value/AELiteral.h"

#include <sqlext.h>

#include <algorithm>
#include <string>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAELiteralUnit = "AETree\\Value\\AELiteral";
constexpr int16_t kMaxDecimalDigits = 38;

constexpr const char16_t* kLogDescriptions[] = {
    u"Approximate Numeric Literal",
    u"Binary Literal",
    u"Character String Literal",
    u"SQL Data Type Keyword Literal",
    u"Date Literal",
    u"Decimal Numeric Literal",
    u"Guid Literal",
    u"Time Literal",
    u"Date Time Literal",
};
static_assert(sizeof(kLogDescriptions) / sizeof(kLogDescriptions[0]) == 9);

// The digits a DECIMAL needs to hold the number exactly, at most 38. A literal typed by its own digits
// rather than as the widest DECIMAL leaves arithmetic, CASE and COALESCE on it room within 38 digits, so
// they keep its value rather than giving up scale for whole digits it does not have.
int16_t OwnDecimalPrecision(const Support::TDWExactNumericType& number, int16_t scale) {
    const int32_t digits = number.GetPrecision() + std::max<int32_t>(number.Exponent, 0);
    return static_cast<int16_t>(std::min<int32_t>(std::max<int32_t>({digits, scale, 1}), kMaxDecimalDigits));
}

// A number whose digits or scale a DECIMAL(38) cannot hold is an approximate number.
void ExactNumericShape(const orvex_wstring& text, int16_t& out_scale, int16_t& out_precision,
                       bool& out_fitsDecimal) {
    Support::TDWExactNumericType number;
    number.Parse(text, false);
    if (!number.IsValid()) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::MaxPrecisionExceeded),
                                  {text, orvex_wstring(u"72")});
    }
    const int32_t digits = number.GetPrecision();
    const int32_t exponent = number.Exponent;
    const int32_t scale = exponent <= 0 ? -exponent : 0;
    out_scale = static_cast<int16_t>(scale <= kMaxDecimalDigits ? scale : 0);
    out_precision = OwnDecimalPrecision(number, out_scale);
    out_fitsDecimal = digits <= kMaxDecimalDigits &&
                      digits + (exponent > 0 ? exponent : 0) <= kMaxDecimalDigits &&
                      scale <= kMaxDecimalDigits;
}

// The digits after the last "." of the text, trailing blanks ignored.
int16_t FractionDigits(const orvex_wstring& text) {
    orvex_wstring trimmed(text);
    trimmed.TrimRight();
    const int32_t dot = trimmed.FindLast(orvex_wstring(u"."));
    if (dot < 0) {
        return 0;
    }
    return static_cast<int16_t>(trimmed.GetLength() - dot - 1);
}

// Digits are ASCII, whose UTF-8 form is the code units themselves: they are narrowed in place, as every
// integer literal of a statement comes here. Other text goes through the converter.
uint64_t ParseUnsigned(const orvex_wstring& text) {
    constexpr int32_t kAsciiRoom = 32;
    const int32_t length = text.GetLength();
    const char16_t* units = text.GetConstBuffer();
    if (units != nullptr && length <= kAsciiRoom) {
        char ascii[kAsciiRoom];
        int32_t i = 0;
        while (i < length && units[i] < 0x80) {
            ascii[i] = static_cast<char>(units[i]);
            ++i;
        }
        if (i == length) {
            return Support::NumberConverter::ConvertCharsWithLengthToUInt64(
                ascii, static_cast<std::size_t>(length), true);
        }
    }
    const std::string narrow = text.GetAsEncodedString(Support::ENC_UTF8);
    return Support::NumberConverter::ConvertCharsWithLengthToUInt64(narrow.data(), narrow.size(), true);
}

// The text is taken stripped in one step: a copy of the written text kept only to be replaced by the
// stripped one took and dropped a share of it, two atomic updates per literal.
orvex_wstring DecodedText(const orvex_wstring& text) {
    if (text.GetLength() == 0) {
        ThrowSEInvalidArgument(kAELiteralUnit, __LINE__);
    }
    static const orvex_wstring s_quote(u"'");
    return AEUtils::StripQuotes(text, s_quote);
}

}  // namespace

AELiteral::AELiteral(int32_t literalType, const orvex_wstring& text, bool isWideCharacter, bool isUnsigned)
    : m_literalType(literalType), m_text(DecodedText(text)), m_isUnsigned(isUnsigned) {
    int16_t sqlType = 0;
    int16_t scale = 0;
    int16_t precision = 0;
    DetermineSqlType(isWideCharacter, sqlType, scale, precision);
    ApplySqlType(sqlType, scale, precision);
}

AELiteral::AELiteral(const AELiteral& other)
    : AETerminalExprT<AEValueExpr>(other),
      m_literalType(other.m_literalType),
      m_text(other.m_text),
      m_sqlType(other.m_sqlType),
      m_isUnsigned(other.m_isUnsigned) {}

void AELiteral::Accept(AENodeVisitor& visitor) {
    visitor.VisitLiteral(this);
}

AELiteral* AELiteral::Clone() const {
    return new AELiteral(*this);
}

AENodeType AELiteral::GetNodeType() const {
    return AE_NT_LITERAL;
}

orvex_wstring AELiteral::GetLogString() const {
    if (m_literalType < 0 || m_literalType > 9) {
        ThrowSEInvalidArgument(kAELiteralUnit, __LINE__);
    }
    orvex_wstring text(u"AELiteral: ");
    text += m_text;
    text += orvex_wstring(u"; ");
    if (m_literalType == 9) {
        text += orvex_wstring(m_isUnsigned ? u"Unsigned Integer Literal" : u"Signed Integer Literal");
    } else {
        text += orvex_wstring(kLogDescriptions[m_literalType]);
    }
    return text;
}

bool AELiteral::IsEqualIgnoringChildren(const AENode* other) const {
    if (other == nullptr || other->GetNodeType() != AE_NT_LITERAL) {
        return false;
    }
    return IsEqualValue(*other->GetAsValueExpr()->GetAsLiteral());
}

bool AELiteral::IsEqualValue(const AELiteral& other) const {
    if (m_literalType != other.m_literalType) {
        return false;
    }
    switch (m_literalType) {
    case 0:
    case 6:
        return m_text.IsEqual(other.m_text, false);
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
        return m_text == other.m_text;
    default:
        return false;
    }
}

const DSI::DSIColumnMetadata& AELiteral::GetDefaultColumnMetadata() const {
    return GetConstantColumnMetadata();
}

const DSI::DSIColumnMetadata& AELiteral::ReadColumnMetadata() {
    return ReadRecord();
}

const AELiteral* AELiteral::GetAsLiteral() const {
    return this;
}

AELiteral* AELiteral::GetAsLiteral() {
    return this;
}

uint32_t AELiteral::GetColumnSize() {
    switch (m_literalType) {
    case 0:
    case 5:
        return static_cast<uint32_t>(GetMetadata()->GetPrecision());
    case 3:
        return static_cast<uint32_t>(m_text.GetLength());
    case 9:
        // The type's precision, as for an integer column: an application sizes its text buffer from it.
        return static_cast<uint32_t>(GetMetadata()->GetColumnSize(0));
    case 1:
    case 2:
    case 4:
    case 6:
    case 7:
    case 8:
        return static_cast<uint32_t>(GetMetadata()->GetLength());
    default:
        ThrowSEInvalidArgument(kAELiteralUnit, __LINE__);
    }
}

void AELiteral::UpdateSqlType(int16_t sqlType) {
    if (sqlType != m_sqlType) {
        Retype(sqlType);
    }
}

void AELiteral::UpdateSqlType(int16_t sqlType, bool isUnsigned) {
    if (sqlType != m_sqlType || isUnsigned != m_isUnsigned) {
        m_isUnsigned = isUnsigned;
        Retype(sqlType);
    }
}

void AELiteral::Retype(int16_t sqlType) {
    int16_t scale = 0;
    int16_t precision = 0;
    if (Support::SqlDataTypeUtilities::GetInstance().IsExactNumericType(sqlType)) {
        orvex_wstring trimmed(m_text);
        trimmed.TrimRight();
        Support::TDWExactNumericType number(trimmed, true);
        scale = static_cast<int16_t>(number.Exponent <= 0 ? -number.Exponent : 0);
        precision = OwnDecimalPrecision(number, scale);
    } else if (sqlType == 93 || sqlType == 11) {
        precision = FractionDigits(m_text);
    }
    ApplySqlType(sqlType, scale, precision);
}

void AELiteral::DetermineSqlType(bool isWideCharacter, int16_t& out_sqlType, int16_t& out_scale,
                                 int16_t& out_precision) {
    out_scale = 0;
    out_precision = 0;
    switch (m_literalType) {
    case 0:
    case 5: {
        bool fitsDecimal = false;
        ExactNumericShape(m_text, out_scale, out_precision, fitsDecimal);
        out_sqlType = fitsDecimal ? 3 : 8;
        return;
    }
    case 1:
        out_sqlType = -4;
        return;
    case 2:
        out_sqlType = isWideCharacter ? -8 : 1;
        return;
    case 3:
        out_sqlType = 1;
        return;
    case 4:
        Support::TDWDate(m_text, true);
        out_sqlType = 91;
        return;
    case 6:
        Support::TDWGuid(m_text, true);
        out_sqlType = -11;
        return;
    case 7:
        if (Support::TDWTime(m_text, true).Fraction != 0) {
            out_precision = FractionDigits(m_text);
        }
        out_sqlType = 92;
        return;
    case 8:
        if (Support::TDWTimestamp(m_text, true).Fraction != 0) {
            out_precision = FractionDigits(m_text);
        }
        out_sqlType = 93;
        return;
    case 9: {
        const uint64_t value = ParseUnsigned(m_text);
        if (Support::TypeConversionInfo::IsSqlTypeSupported(5) && value <= (m_isUnsigned ? 255u : 127u)) {
            out_sqlType = 5;
        } else if (Support::TypeConversionInfo::IsSqlTypeSupported(4) &&
                   value <= (m_isUnsigned ? 65535u : 32767u)) {
            out_sqlType = 4;
        } else {
            out_sqlType = -5;
        }
        return;
    }
    default:
        ThrowSEInvalidArgument(kAELiteralUnit, __LINE__);
    }
}

void AELiteral::ApplySqlType(int16_t sqlType, int16_t scale, int16_t precision) {
    // Made in the node: a description made aside would only be copied in and dropped. Only a time's
    // precision can fail after that; the tree retypes literals to numbers only, so that failure comes
    // while a literal is being made, and no retyped literal is left half typed.
    Support::SqlTypeMetadata& metadata = MakeMetadata(sqlType, m_isUnsigned);
    if (metadata.IsBinary() || metadata.IsCharacter() || metadata.IsWideCharacter()) {
        metadata.SetLengthOrIntervalPrecision(static_cast<uint64_t>(m_text.GetLength()));
        m_literalType = metadata.IsBinary() ? 1 : 2;
    } else if (metadata.IsExactNumeric()) {
        // A text such as 1E-50 has more digits after the point than the type has at all: it keeps
        // the most the type holds and rounds, as the column it is written to would.
        if (precision > 0 && (sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC)) {
            metadata.SetPrecision(precision);
        }
        metadata.SetScale(std::min(scale, metadata.GetPrecision()));
        m_literalType = 5;
    } else if (metadata.IsApproximateNumeric()) {
        metadata.SetScale(scale);
        m_literalType = 0;
    } else if (sqlType == 93 || sqlType == 11) {
        metadata.SetPrecision(precision);
        m_literalType = 8;
        metadata.SetLengthOrIntervalPrecision(precision != 0 ? 20u + precision : 19u);
    } else if (sqlType == 91 || sqlType == 9) {
        m_literalType = 4;
    } else if (sqlType == 92 || sqlType == 10) {
        metadata.SetPrecision(precision);
        m_literalType = 7;
        metadata.SetLengthOrIntervalPrecision(precision != 0 ? 9u + precision : 8u);
    } else if (metadata.IsInteger()) {
        m_literalType = 9;
    }
    m_sqlType = sqlType;
}

}  // namespace Orvex::SQLEngine
