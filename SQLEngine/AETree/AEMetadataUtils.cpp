#include "SQLEngine/AETree/AEMetadataUtils.h"

#include <sqlext.h>

#include <algorithm>
#include <limits>
#include <string>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

using DSI::DSIColumnMetadata;
using Support::AutoPtr;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAEMetadataUtilsUnit = "AETree\\AEMetadataUtils";
constexpr int32_t kAEMetadataUtilsBooleanOperation = 4;
constexpr int32_t kUnionOperation = 5;
// The parse-tree node type that comparisons, IN and quantified comparisons pass to the operand check.
constexpr int32_t kComparisonPredicate = 138;
constexpr int16_t kMaxExactPrecision = 38;
constexpr int16_t kMaxComparisonPrecision = 2 * kMaxExactPrecision;
// Nanoseconds: the finest fraction of a second a timestamp holds.
constexpr int16_t kMaxTimestampScale = 9;
constexpr int32_t kAEMetadataUtilsCharStringLiteral = 2;
constexpr int16_t kMaxResultScale = 37;

enum Coercibility : int32_t { Coercible = 0, Explicit = 1, Implicit = 2, NoCollation = 3 };

bool IsExact(int16_t sqlType) {
    return sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC;
}

bool IsCharacterType(int16_t sqlType) {
    return Support::SqlDataTypeUtilities::GetInstance().IsAnyCharacterType(sqlType);
}

bool AEMetadataUtilsIsBinaryType(int16_t sqlType) {
    return sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY;
}

bool IsIntervalType(int16_t sqlType) {
    return sqlType >= SQL_INTERVAL_YEAR && sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND;
}

[[noreturn]] void ThrowIncompatibleCollations() {
    throw SESqlErrorException(SESqlError(SESqlErrorId::IncompatibleCollations));
}

[[noreturn]] void AEMetadataUtilsThrowInvalidSqlDataType(int16_t sqlType, int32_t line) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidSqlDataType),
                              {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType),
                               Support::orvex_wstring(kAEMetadataUtilsUnit),
                               Support::NumberConverter::ConvertInt32ToWString(line)});
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

uint64_t SaturatingMultiply(uint64_t a, uint64_t b) {
    return (b != 0 && a > std::numeric_limits<uint64_t>::max() / b) ? std::numeric_limits<uint64_t>::max()
                                                                    : a * b;
}

uint32_t AEMetadataUtilsColumnSizeOf(const SqlTypeMetadata& type) {
    const uint64_t declared = std::min<uint64_t>(type.GetLength(), std::numeric_limits<uint32_t>::max());
    return static_cast<uint32_t>(std::min<uint64_t>(type.GetColumnSize(static_cast<uint32_t>(declared)),
                                                    std::numeric_limits<uint32_t>::max()));
}

// A REAL widens to DOUBLE without loss, while an exact or integer value brought to REAL may round (16777217
// becomes 16777216): a REAL compared with such a value is compared as a DOUBLE.
int16_t WidenRealAgainstExact(int16_t sqlType, int16_t left, int16_t right) {
    const auto isExactOrInteger = [](int16_t type) {
        return IsExact(type) || Support::SqlDataTypeUtilities::GetInstance().IsIntegerType(type);
    };
    return sqlType == SQL_REAL && (isExactOrInteger(left) || isExactOrInteger(right)) ? SQL_DOUBLE : sqlType;
}

// The exact type every operand of a comparison converts to without losing a digit: as many whole
// digits as the widest operand has and as many decimals as the finest, so DECIMAL(10,2) against
// INTEGER is DECIMAL(12,2), and DECIMAL(38,0) against DECIMAL(12,3) is DECIMAL(41,3). The type never
// leaves the engine, and the exact value holds the 76 digits of any two operands, so it is not cut to
// the widest precision a column may declare. Only exact and integer operands count: a character
// operand adapts to the number.
class ExactComparisonDigits {
public:
    void Add(const SqlTypeMetadata& type) {
        const int16_t sqlType = type.GetSqlType();
        if (!IsExact(sqlType) && !Support::SqlDataTypeUtilities::GetInstance().IsIntegerType(sqlType)) {
            return;
        }
        const int16_t precision = type.GetPrecision();
        const int16_t kept = std::max<int16_t>(type.GetScale(), 0);
        m_whole = std::max<int16_t>(m_whole, static_cast<int16_t>(std::max(precision - kept, 0)));
        m_scale = std::max(m_scale, kept);
    }
    void AddWidest() {
        m_whole = std::max(m_whole, kMaxExactPrecision);
        m_scale = std::max(m_scale, kMaxExactPrecision);
    }
    int16_t Precision() const {
        return static_cast<int16_t>(std::min<int>(m_whole + m_scale, kMaxComparisonPrecision));
    }
    int16_t Scale() const {
        return static_cast<int16_t>(std::min<int>(m_scale, std::max(kMaxComparisonPrecision - m_whole, 0)));
    }

private:
    int16_t m_whole = 0;
    int16_t m_scale = 0;
};

// The text of a literal without the blanks around it, as a conversion reads it.
std::string TrimmedLiteralText(const AELiteral& literal) {
    const std::string text = literal.GetLiteralValue().GetAsEncodedString(Support::ENC_UTF8);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A text literal adapts to the number or date it is compared with, unless that type has no value equal
// to it: then the comparison takes the type the literal's value needs, so that '2.5' against an INTEGER
// or '40000' against a SMALLINT compares as the exact number it is, and a timestamp text against a
// DATE as a timestamp. Null where the literal adapts, or is no such value and fails as it always did.
AutoPtr<SqlTypeMetadata> TypeHoldingTextLiteral(const AELiteral& literal, const SqlTypeMetadata& other) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const int16_t otherType = other.GetSqlType();
    const std::string text = TrimmedLiteralText(literal);
    Support::SqlTypeMetadataFactory& factory = Support::SqlTypeMetadataFactory::GetInstance();
    if (IsExact(otherType) || types.IsIntegerType(otherType)) {
        const Support::TDWExactNumericType value(text, false);
        if (!value.IsValid()) {
            return nullptr;
        }
        const int16_t scale = static_cast<int16_t>(std::max(-static_cast<int32_t>(value.Exponent), 0));
        const int32_t whole = std::max(value.GetPrecision() - scale, 1);
        const int16_t otherScale = std::max<int16_t>(other.GetScale(), 0);
        if (scale <= otherScale && whole < other.GetPrecision() - otherScale) {
            return nullptr;
        }
        AutoPtr<SqlTypeMetadata> own = factory.CreateNewSqlTypeMetadata(SQL_DECIMAL, false, 0);
        own->SetPrecision(static_cast<int16_t>(std::min<int32_t>(whole + scale, kMaxComparisonPrecision)));
        own->SetScale(scale);
        return own;
    }
    // A date text is ten characters; anything longer carries a time of day.
    if ((otherType == SQL_TYPE_DATE || otherType == SQL_DATE) && text.size() > 10) {
        AutoPtr<SqlTypeMetadata> own = factory.CreateNewSqlTypeMetadata(SQL_TYPE_TIMESTAMP, false, 0);
        own->SetScale(kMaxTimestampScale);
        return own;
    }
    return nullptr;
}

}  // namespace

AutoPtr<SqlTypeMetadata> AEMetadataUtils::GetComparisonMetadata(const SqlTypeMetadata& left,
                                                                const SqlTypeMetadata& right, bool leftAdapts,
                                                                bool rightAdapts) {
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    int16_t sqlType;
    if (leftAdapts && !rightAdapts) {
        sqlType = right.GetSqlType();
    } else if (rightAdapts && !leftAdapts) {
        sqlType = left.GetSqlType();
    } else {
        sqlType = WidenRealAgainstExact(
            AESqlTypesLookupTable::GetResultType(kAEMetadataUtilsBooleanOperation, left, right),
            left.GetSqlType(), right.GetSqlType());
    }
    // A character value read as a number may hold a fraction or more digits than an integer or exact
    // type of the other side, and read as a date a time of day: compared there it would be cut, so it
    // is compared as the widest exact number, or as a timestamp.
    const bool textValue = (IsCharacterType(left.GetSqlType()) && !leftAdapts) ||
                           (IsCharacterType(right.GetSqlType()) && !rightAdapts);
    const bool textAsNumber = textValue && (IsExact(sqlType) || types.IsIntegerType(sqlType));
    const bool textAsDate = textValue && (sqlType == SQL_TYPE_DATE || sqlType == SQL_DATE);
    if (textAsNumber) {
        sqlType = SQL_DECIMAL;
    } else if (textAsDate) {
        sqlType = SQL_TYPE_TIMESTAMP;
    }
    const bool isUnsigned = AEUtils::GetResultUnsignedFlag(sqlType, left.IsUnsigned(), right.IsUnsigned());
    // The table refuses binary pairs already; this catches a binary side that another side adapted to.
    AESemantics::CheckPredicateOperandTypes(left.GetSqlType(), right.GetSqlType(), kComparisonPredicate);

    AutoPtr<SqlTypeMetadata> result =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
    int16_t precision = std::max(left.GetPrecision(), right.GetPrecision());
    int16_t scale = std::max(left.GetScale(), right.GetScale());
    if (IsExact(sqlType)) {
        ExactComparisonDigits digits;
        digits.Add(left);
        digits.Add(right);
        if (textAsNumber) {
            digits.AddWidest();
        }
        precision = digits.Precision();
        scale = digits.Scale();
    }
    if (textAsDate) {
        scale = kMaxTimestampScale;
    }
    result->SetPrecision(precision);
    result->SetScale(scale);
    result->SetLengthOrIntervalPrecision(std::max(left.GetLength(), right.GetLength()));
    return result;
}

AutoPtr<SqlTypeMetadata> AEMetadataUtils::GetComparisonMetadataForOperands(AEValueExpr& left,
                                                                           AEValueExpr& right) {
    const auto adapts = [](AEValueExpr& operand) {
        return operand.GetNodeType() == AE_NT_LITERAL &&
               operand.GetAsLiteral()->GetLiteralType() == kAEMetadataUtilsCharStringLiteral;
    };
    const bool leftAdapts = adapts(left);
    const bool rightAdapts = adapts(right);
    if (leftAdapts != rightAdapts) {
        AEValueExpr& text = leftAdapts ? left : right;
        const SqlTypeMetadata& other = *(leftAdapts ? right : left).GetMetadata();
        if (AutoPtr<SqlTypeMetadata> own = TypeHoldingTextLiteral(*text.GetAsLiteral(), other)) {
            return leftAdapts ? GetComparisonMetadata(*own, other, false, false)
                              : GetComparisonMetadata(other, *own, false, false);
        }
    }
    return GetComparisonMetadata(*left.GetMetadata(), *right.GetMetadata(), leftAdapts, rightAdapts);
}

AutoPtr<SqlTypeMetadata> AEMetadataUtils::GetItemsComparisonMetadata(AEValueExpr& left,
                                                                     const std::vector<DSI::IColumn*>& items,
                                                                     DSIColumnMetadata& io_working) {
    const SqlTypeMetadata& first = *items.front()->GetMetadata();
    int16_t sqlType = first.GetSqlType();
    bool itemsUnsigned = first.IsUnsigned();
    for (size_t i = 1; i < items.size(); ++i) {
        const SqlTypeMetadata& item = *items[i]->GetMetadata();
        itemsUnsigned = itemsUnsigned && item.IsUnsigned();
        const int16_t higher = AEUtils::GetHigherPrecedenceType(sqlType, item.GetSqlType());
        if (higher != sqlType) {
            sqlType = higher;
            io_working = *items[i]->GetColumnMetadata();
        }
    }
    const SqlTypeMetadata& value = *left.GetMetadata();
    AESemantics::CheckPredicateOperandTypes(value.GetSqlType(), sqlType, kComparisonPredicate);
    const bool adapts = left.GetNodeType() == AE_NT_LITERAL &&
                        left.GetAsLiteral()->GetLiteralType() == kAEMetadataUtilsCharStringLiteral;
    if (!adapts) {
        sqlType = WidenRealAgainstExact(
            AESqlTypesLookupTable::GetResultTypeForTypes(kAEMetadataUtilsBooleanOperation, value.GetSqlType(),
                                                         value.IsUnsigned(), sqlType, itemsUnsigned),
            value.GetSqlType(), sqlType);
    }
    AutoPtr<SqlTypeMetadata> result = Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
        sqlType, AEUtils::GetResultUnsignedFlag(sqlType, value.IsUnsigned(), itemsUnsigned), 0);
    int16_t precision = first.GetPrecision();
    uint64_t length = value.GetLength();
    for (DSI::IColumn* item : items) {
        precision = GetCommonPrecision(sqlType, item->GetMetadata()->GetPrecision(), precision);
        length = std::max(length, item->GetMetadata()->GetLength());
    }
    precision = GetCommonPrecision(sqlType, value.GetPrecision(), precision);
    int16_t scale = first.GetScale();
    for (DSI::IColumn* item : items) {
        scale = GetCommonScale(sqlType, precision, item->GetMetadata()->GetScale(), scale);
    }
    scale = GetCommonScale(sqlType, precision, value.GetScale(), scale);
    if (IsExact(sqlType)) {
        ExactComparisonDigits digits;
        digits.Add(value);
        for (DSI::IColumn* item : items) {
            digits.Add(*item->GetMetadata());
        }
        precision = digits.Precision();
        scale = digits.Scale();
    }
    result->SetPrecision(precision);
    result->SetScale(scale);
    result->SetLengthOrIntervalPrecision(length);
    return result;
}

int16_t AEMetadataUtils::GetCommonPrecision(int16_t sqlType, int16_t precision1, int16_t precision2) {
    const int16_t precision = std::max(precision1, precision2);
    return IsExact(sqlType) ? std::min(precision, kMaxExactPrecision) : precision;
}

int16_t AEMetadataUtils::GetCommonScale(int16_t sqlType, int16_t commonPrecision, int16_t scale1,
                                        int16_t scale2) {
    const int16_t scale = std::max(scale1, scale2);
    return IsExact(sqlType) ? std::min(scale, commonPrecision) : scale;
}

void AEMetadataUtils::DeriveResultColumnAttributes(int32_t rule, const DSIColumnMetadata& left,
                                                   const DSIColumnMetadata& right,
                                                   DSIColumnMetadata& result) {
    result.m_isCaseSensitive = left.m_isCaseSensitive || right.m_isCaseSensitive;
    result.m_isAutoUnique = left.m_isAutoUnique || right.m_isAutoUnique;

    if (left.m_nullable == SQL_NULLABLE || right.m_nullable == SQL_NULLABLE) {
        result.m_nullable = SQL_NULLABLE;
    } else if (left.m_nullable == SQL_NULLABLE_UNKNOWN || right.m_nullable == SQL_NULLABLE_UNKNOWN) {
        result.m_nullable = SQL_NULLABLE_UNKNOWN;
    } else {
        result.m_nullable = SQL_NO_NULLS;
    }

    // The codes rise with what a predicate may do, so the weaker operand decides.
    result.m_searchable = std::min(left.m_searchable, right.m_searchable);

    if (left.m_updatable == SQL_ATTR_READONLY || right.m_updatable == SQL_ATTR_READONLY) {
        result.m_updatable = SQL_ATTR_READONLY;
    } else if (left.m_updatable == SQL_ATTR_READWRITE_UNKNOWN ||
               right.m_updatable == SQL_ATTR_READWRITE_UNKNOWN) {
        result.m_updatable = SQL_ATTR_READWRITE_UNKNOWN;
    } else {
        result.m_updatable = SQL_ATTR_WRITE;
    }

    DeriveCollation(rule, left, right, result);
}

void AEMetadataUtils::DeriveCollation(int32_t rule, const DSIColumnMetadata& left,
                                      const DSIColumnMetadata& right, DSIColumnMetadata& result) {
    const int32_t l = left.m_collatingCoercibility;
    const int32_t r = right.m_collatingCoercibility;
    if (l < Coercible || l > NoCollation || r < Coercible || r > NoCollation) {
        ThrowSEInvalidArgument(kAEMetadataUtilsUnit, __LINE__);
    }
    const bool strict = rule == kRuleComparison;
    const auto take = [&result](int32_t coercibility, const DSIColumnMetadata& source) {
        result.m_collatingCoercibility = coercibility;
        result.m_collation = source.m_collation;
    };
    const auto none = [&result, strict]() {
        if (strict) {
            ThrowIncompatibleCollations();
        }
        result.m_collatingCoercibility = NoCollation;
    };

    // An explicit collation wins over every other; two different explicit ones never combine.
    if (l == Explicit && r == Explicit) {
        if (left.m_collation != right.m_collation) {
            ThrowIncompatibleCollations();
        }
        take(Explicit, left);
    } else if (l == Explicit) {
        take(Explicit, left);
    } else if (r == Explicit) {
        take(Explicit, right);
    } else if (l == NoCollation || r == NoCollation) {
        none();
    } else if (l == Coercible) {
        take(r, r == Coercible ? left : right);
    } else if (r == Coercible) {
        take(Implicit, left);
    } else if (left.m_collation == right.m_collation) {
        take(Implicit, left);
    } else {
        none();
    }
}

uint32_t AEMetadataUtils::GetResultLength(int16_t sqlType, bool isSigned, uint32_t leftLength,
                                          uint32_t rightLength, int32_t rule) {
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        if (rule == kRulePlus) {
            const uint64_t sum = static_cast<uint64_t>(leftLength) + rightLength;
            return static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
        }
        if (rule == kRuleUnion) {
            return std::max(leftLength, rightLength);
        }
        ThrowSEInvalidArgument(kAEMetadataUtilsUnit, __LINE__);
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        if (rule == kRuleUnion) {
            return std::max(leftLength, rightLength);
        }
        ThrowSEInvalidArgument(kAEMetadataUtilsUnit, __LINE__);
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return 19;
    case SQL_INTEGER:
    case SQL_REAL:
        return 4;
    case SQL_SMALLINT:
        return 2;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return 8;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
        return 6;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return 16;
    case SQL_GUID:
        return 36;
    case SQL_BIT:
    case SQL_TINYINT:
        return 1;
    case SQL_BIGINT:
        return isSigned ? 20 : 19;
    default:
        return 0;
    }
}

bool AEMetadataUtils::IsSameType(const SqlTypeMetadata& left, const SqlTypeMetadata& right) {
    return left.GetSqlType() == right.GetSqlType() && left.IsUnsigned() == right.IsUnsigned() &&
           left.GetPrecision() == right.GetPrecision() && left.GetScale() == right.GetScale() &&
           left.GetLength() == right.GetLength();
}

uint64_t AEMetadataUtils::GetCharacterOctetLength(const SqlTypeMetadata& type, uint64_t length) {
    const Support::EncodingType encoding = type.GetEncoding();
    const uint64_t unitBytes = static_cast<uint64_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(encoding));
    if (type.IsWideCharacter() && unitBytes > 1) {
        return SaturatingMultiply(length, unitBytes);
    }
    return SaturatingMultiply(length,
                              static_cast<uint64_t>(Support::EncodingInfo::GetMaxBytesPerChar(encoding)));
}

void AEMetadataUtils::SetResultOctetLength(int32_t rule, uint64_t resultLength, const SqlTypeMetadata& left,
                                           const SqlTypeMetadata& right, SqlTypeMetadata& io_result) {
    const int16_t sqlType = io_result.GetSqlType();
    uint64_t octets = 0;
    if (IsCharacterType(sqlType)) {
        if (rule != kRulePlus && rule != kRuleUnion) {
            ThrowSEInvalidArgument(kAEMetadataUtilsUnit, __LINE__);
        }
        // Narrow text is counted in characters, so each may take the encoding's longest form.
        const Support::EncodingType encoding = io_result.GetEncoding();
        octets = SaturatingMultiply(
            resultLength, static_cast<uint64_t>(Support::EncodingInfo::GetMaxCodeUnitsPerChar(encoding)) *
                              static_cast<uint64_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(encoding)));
    } else if (AEMetadataUtilsIsBinaryType(sqlType)) {
        octets = rule == kRuleUnion ? std::max(left.GetOctetLength(), right.GetOctetLength())
                                    : SaturatingAdd(left.GetOctetLength(), right.GetOctetLength());
    } else if (IsIntervalType(sqlType)) {
        octets = 34;
    } else {
        switch (sqlType) {
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            octets = static_cast<uint64_t>(std::max<int16_t>(io_result.GetPrecision(), 0)) + 2;
            break;
        case SQL_INTEGER:
        case SQL_REAL:
            octets = 4;
            break;
        case SQL_SMALLINT:
            octets = 2;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            octets = 8;
            break;
        case SQL_DATE:
        case SQL_TIME:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            octets = 6;
            break;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP:
        case SQL_GUID:
            octets = 16;
            break;
        case SQL_BIT:
        case SQL_TINYINT:
            octets = 1;
            break;
        case SQL_BIGINT:
            octets = 20;
            break;
        default:
            AEMetadataUtilsThrowInvalidSqlDataType(sqlType, __LINE__);
        }
    }
    io_result.SetOctetLength(octets);
}

namespace {

struct ExactResultDigits {
    int32_t precision;
    int32_t scale;
};

// The digits an exact operation's value may need, then fitted to the widest exact type: past 38 digits
// the scale gives way to the whole digits, but not below 6 places (or the scale itself when smaller);
// a value with more whole digits than are left then fails when it is computed.
ExactResultDigits GetExactResultDigits(int32_t rule, int32_t p1, int32_t p2, int32_t s1, int32_t s2) {
    int32_t precision;
    int32_t scale;
    switch (rule) {
    case AEMetadataUtils::kRulePlus:
    case AEMetadataUtils::kRuleMinus:
        scale = std::max(s1, s2);
        precision = scale + std::max(p1 - s1, p2 - s2) + 1;
        break;
    case AEMetadataUtils::kRuleMultiply:
        scale = s1 + s2;
        precision = p1 + p2 + 1;
        break;
    case AEMetadataUtils::kRuleDivide:
        scale = std::max(6, p2 + s1 + 1);
        precision = p1 - s1 + s2 + scale;
        break;
    case AEMetadataUtils::kRuleUnion:
    case 9:
    case 10:
        scale = std::max(s1, s2);
        precision = scale + std::max(p1 - s1, p2 - s2);
        break;
    default:
        ThrowSEInvalidArgument(kAEMetadataUtilsUnit, __LINE__);
    }
    if (precision > kMaxExactPrecision) {
        const int32_t whole = precision - scale;
        scale = std::max(kMaxExactPrecision - whole, std::min(scale, 6));
        precision = kMaxExactPrecision;
    }
    return {precision, std::min({scale, precision, static_cast<int32_t>(kMaxResultScale)})};
}

}  // namespace

int16_t AEMetadataUtils::GetResultPrecision(int32_t rule, int16_t p1, int16_t p2, int16_t s1, int16_t s2) {
    return static_cast<int16_t>(GetExactResultDigits(rule, p1, p2, s1, s2).precision);
}

int16_t AEMetadataUtils::GetResultScale(int32_t rule, int16_t p1, int16_t p2, int16_t s1, int16_t s2) {
    return static_cast<int16_t>(GetExactResultDigits(rule, p1, p2, s1, s2).scale);
}

SqlTypeMetadata AEMetadataUtils::GetUnionMetadata(const SqlTypeMetadata& left, const SqlTypeMetadata& right) {
    int16_t sqlType = AESqlTypesLookupTable::GetResultType(kUnionOperation, left, right);
    const bool bothUnsigned = left.IsUnsigned() && right.IsUnsigned();

    int16_t precision = 0;
    int16_t scale = 0;
    const bool isExact = IsExact(sqlType);
    const bool isInterval = IsIntervalType(sqlType);
    const bool isCharOrBinary = IsCharacterType(sqlType) || AEMetadataUtilsIsBinaryType(sqlType);
    if (isExact) {
        precision = GetResultPrecision(kRuleUnion, left.GetPrecision(), right.GetPrecision(), left.GetScale(),
                                       right.GetScale());
        scale = GetResultScale(kRuleUnion, left.GetPrecision(), right.GetPrecision(), left.GetScale(),
                               right.GetScale());
    } else if (isCharOrBinary || isInterval) {
        precision = std::max(left.GetPrecision(), right.GetPrecision());
    }

    uint64_t length;
    if (sqlType == SQL_NUMERIC) {
        length = static_cast<uint64_t>(std::max<int16_t>(left.GetPrecision(), 0));
    } else if (isInterval) {
        length = std::max(left.GetLength(), right.GetLength());
    } else {
        length = GetResultLength(sqlType, !bothUnsigned, AEMetadataUtilsColumnSizeOf(left),
                                 AEMetadataUtilsColumnSizeOf(right), kRuleUnion);
        if (length > 255) {
            if (sqlType == SQL_CHAR || sqlType == SQL_VARCHAR) {
                sqlType = SQL_LONGVARCHAR;
            } else if (sqlType == SQL_WCHAR || sqlType == SQL_WVARCHAR) {
                sqlType = SQL_WLONGVARCHAR;
            }
        }
    }

    // Two unsigned integer columns stay unsigned: a signed result could not hold their upper range.
    SqlTypeMetadata result = Support::SqlTypeMetadataFactory::GetInstance().MakeNewSqlTypeMetadata(
        sqlType, AEUtils::GetResultUnsignedFlag(sqlType, left.IsUnsigned(), right.IsUnsigned()), 0);
    if (isExact) {
        result.SetPrecision(precision);
        result.SetScale(scale);
    } else if (isCharOrBinary || isInterval) {
        result.SetPrecision(precision);
    }
    result.SetLengthOrIntervalPrecision(length);
    SetResultOctetLength(kRuleUnion, length, left, right, result);
    return result;
}

}  // namespace Orvex::SQLEngine
