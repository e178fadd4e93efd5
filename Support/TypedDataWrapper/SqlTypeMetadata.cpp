// SqlTypeMetadata: checked setters and the sizes derived from length and precision.
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::Support {
namespace {

// Fractional seconds and interval leading fields hold at most nine digits.
constexpr int16_t kMaxSecondsOrLeadingPrecision = 9;

[[noreturn]] void ThrowMaxPrecisionExceeded(const orvex_wstring& in_value) {
    std::vector<orvex_wstring> params{in_value,
                                      NumberConverter::ConvertInt16ToWString(kMaxSecondsOrLeadingPrecision)};
    throw BadPrecisionException(SupportError(SE_MAX_PRECISION_EXCEEDED), params);
}

[[noreturn]] void ThrowPrecisionLessThanZero() {
    throw BadPrecisionException(SupportError(SE_PREC_LESS_THAN_ZERO));
}

bool IsTimeOrTimestamp(TDWType in_type) {
    return in_type == TDW_SQL_TYPE_TIME || in_type == TDW_SQL_TYPE_TIMESTAMP;
}

// Characters that TIME and TIMESTAMP texts take besides their fraction digits: "hh:mm:ss" and
// "yyyy-mm-dd hh:mm:ss", each with a point when a fraction follows.
uint64_t TimeOrTimestampSize(TDWType in_type, int16_t in_precision) {
    const uint64_t whole = (in_type == TDW_SQL_TYPE_TIMESTAMP) ? 19 : 8;
    return in_precision == 0 ? whole : whole + 1 + static_cast<uint64_t>(in_precision);
}

// Characters of an interval's text form without its sign: the leading field of L digits, the
// further two-digit fields with their separators, and the fraction of P digits after a point.
uint64_t IntervalTextSize(int16_t in_sqlType, uint64_t in_length, int16_t in_precision) {
    const uint64_t fraction = static_cast<uint64_t>(in_precision);
    switch (in_sqlType) {
    case SQL_INTERVAL_SECOND:
        return in_length + 1 + fraction;
    case SQL_INTERVAL_YEAR_TO_MONTH:
    case SQL_INTERVAL_DAY_TO_HOUR:
    case SQL_INTERVAL_HOUR_TO_MINUTE:
        return in_length + 3;
    case SQL_INTERVAL_DAY_TO_MINUTE:
        return in_length + 6;
    case SQL_INTERVAL_DAY_TO_SECOND:
        return in_length + 10 + fraction;
    case SQL_INTERVAL_HOUR_TO_SECOND:
        return in_length + 7 + fraction;
    case SQL_INTERVAL_MINUTE_TO_SECOND:
        return in_length + 4 + fraction;
    default:
        // YEAR, MONTH, DAY, HOUR, MINUTE: the leading field alone.
        return in_length;
    }
}

}  // namespace

SqlTypeMetadata::TypeNames SqlTypeMetadata::SharedTypeNames::s_noNames(-1);

// A fresh block, counted from its one new holder.
SqlTypeMetadata::TypeNames::TypeNames(const TypeNames& in_other) noexcept
    : holders(1),
      createParams(in_other.createParams),
      literalPrefix(in_other.literalPrefix),
      literalSuffix(in_other.literalSuffix),
      localTypeName(in_other.localTypeName),
      typeName(in_other.typeName) {}

SqlTypeMetadata::TypeNames& SqlTypeMetadata::SharedTypeNames::Own() {
    if (m_block->holders.load(std::memory_order_acquire) != 1) {
        SharedTypeNames own;
        own.m_block = new TypeNames(*m_block);
        std::swap(m_block, own.m_block);
    }
    return *m_block;
}

void SqlTypeMetadata::SharedTypeNames::MakeLasting() noexcept {
    if (m_block->holders.load(std::memory_order_acquire) != 1) {
        return;
    }
    for (orvex_wstring* text : {&m_block->createParams, &m_block->literalPrefix, &m_block->literalSuffix,
                                &m_block->localTypeName, &m_block->typeName}) {
        text->MakeLasting();
    }
    m_block->holders.store(-1, std::memory_order_release);
}

SqlTypeMetadata::SqlTypeMetadata() = default;

SqlTypeMetadata::~SqlTypeMetadata() = default;

void SqlTypeMetadata::Validate() const {
    if (!IsExactNumeric()) {
        return;
    }
    if (m_precision < 0) {
        ThrowPrecisionLessThanZero();
    }
    if (m_scale < 0) {
        throw BadScaleException(SupportError(SE_SCALE_LESS_THAN_ZERO));
    }
}

uint64_t SqlTypeMetadata::GetColumnSize(uint32_t in_valueLength) const {
    if (IsBinary() || IsCharacter() || IsWideCharacter()) {
        return in_valueLength;
    }
    if (IsExactNumeric()) {
        return static_cast<uint64_t>(m_precision);
    }
    if (IsTimeOrTimestamp(GetTDWType())) {
        return TimeOrTimestampSize(GetTDWType(), m_precision);
    }
    if (IsInterval()) {
        return IntervalTextSize(m_sqlType, m_length, m_precision);
    }
    return m_columnSize;
}

uint64_t SqlTypeMetadata::GetDisplaySize(uint32_t in_valueLength) const {
    if (IsCharacter() || IsWideCharacter()) {
        return in_valueLength;
    }
    if (IsBinary()) {
        return 2 * static_cast<uint64_t>(in_valueLength);
    }
    if (IsExactNumeric()) {
        // Room for a sign and a decimal point.
        return static_cast<uint64_t>(m_precision) + 2;
    }
    if (IsTimeOrTimestamp(GetTDWType())) {
        return TimeOrTimestampSize(GetTDWType(), m_precision);
    }
    if (IsInterval()) {
        // One more for the sign.
        return IntervalTextSize(m_sqlType, m_length, m_precision) + 1;
    }
    return m_displaySize;
}

void SqlTypeMetadata::SetLengthOrIntervalPrecision(uint64_t in_length) {
    if (IsInterval() && in_length > static_cast<uint64_t>(kMaxSecondsOrLeadingPrecision)) {
        ThrowMaxPrecisionExceeded(NumberConverter::ConvertUInt64ToWString(in_length));
    }
    m_length = in_length;
}

void SqlTypeMetadata::SetPrecision(int16_t in_precision) {
    if (IsInterval()) {
        if (in_precision > kMaxSecondsOrLeadingPrecision) {
            ThrowMaxPrecisionExceeded(NumberConverter::ConvertInt16ToWString(in_precision));
        }
        if (in_precision < 0) {
            ThrowPrecisionLessThanZero();
        }
    } else if (IsExactNumeric()) {
        if (in_precision < 0) {
            ThrowPrecisionLessThanZero();
        }
        // Digits plus sign and decimal point.
        SetOctetLength(static_cast<uint64_t>(in_precision) + 2);
    } else if (IsTimeOrTimestamp(GetTDWType())) {
        if (in_precision < 0) {
            ThrowPrecisionLessThanZero();
        }
        if (in_precision > kMaxSecondsOrLeadingPrecision) {
            ThrowMaxPrecisionExceeded(NumberConverter::ConvertInt16ToWString(in_precision));
        }
    }
    m_precision = in_precision;
}

void SqlTypeMetadata::SetUnsigned(bool in_isUnsigned) {
    SqlTypeMetadataFactory::GetInstance().ChangeSignedness(*this, in_isUnsigned);
}

void SqlTypeMetadata::UpdatePrecisionBearing() {
    m_isPrecisionBearing =
        IsApproximateNumeric() || IsExactNumeric() || HasSecondsPrecision() || IsInterval();
}

namespace {

int32_t IntegerDigitsOf(const SqlTypeMetadata& type) {
    return type.GetPrecision() - type.GetScale();
}

bool IsSignedIntegerOf(const SqlTypeMetadata& type) {
    const int16_t code = type.GetSqlType();
    return (code == SQL_TINYINT || code == SQL_SMALLINT || code == SQL_INTEGER || code == SQL_BIGINT) &&
           !type.IsUnsigned();
}

// The integer digits a decimal column needs for every value of an integer or bit type; 0 for others.
int32_t DigitsForIntegerSqlType(int16_t type) {
    switch (type) {
    case SQL_BIT:
        return 2;
    case SQL_TINYINT:
        return 4;
    case SQL_SMALLINT:
        return 6;
    case SQL_INTEGER:
        return 11;
    case SQL_BIGINT:
        return 21;
    default:
        return 0;
    }
}

}  // namespace

bool SqlTypeMetadata::MayExceed(const SqlTypeMetadata& bound, const SqlTypeMetadata& column) {
    const int16_t b = bound.GetSqlType();
    const int16_t c = column.GetSqlType();
    if (bound.IsExactNumeric() && column.IsExactNumeric()) {
        return IntegerDigitsOf(column) < IntegerDigitsOf(bound) &&
               (column.GetScale() >= 0 || bound.GetScale() <= column.GetScale());
    }
    if (b == c && bound.IsUnsigned() == column.IsUnsigned()) {
        return false;
    }
    if (bound.IsApproximateNumeric()) {
        return true;
    }
    const bool isInterval = bound.IsInterval();
    const bool isDecimal = bound.IsExactNumeric();
    const int64_t leading = static_cast<int64_t>(bound.GetLength());
    const bool isUnsignedColumn = column.IsUnsigned();
    const bool signedIntoUnsigned = IsSignedIntegerOf(bound) && isUnsignedColumn;
    switch (c) {
    case SQL_NUMERIC:
    case SQL_DECIMAL: {
        if (column.GetScale() < 0) {
            return true;
        }
        if (isInterval) {
            return IntegerDigitsOf(column) < leading;
        }
        const int32_t needed = DigitsForIntegerSqlType(b);
        return needed == 0 || IntegerDigitsOf(column) < needed;
    }
    case SQL_INTEGER:
        if (isInterval) {
            return isUnsignedColumn;
        }
        if (isDecimal) {
            return isUnsignedColumn || IntegerDigitsOf(bound) > 9;
        }
        return signedIntoUnsigned || !(b == SQL_BIT || b == SQL_TINYINT || b == SQL_SMALLINT);
    case SQL_SMALLINT:
        if (isInterval) {
            return isUnsignedColumn || leading >= 5;
        }
        if (isDecimal) {
            return isUnsignedColumn || IntegerDigitsOf(bound) >= 5;
        }
        return signedIntoUnsigned || !(b == SQL_BIT || b == SQL_TINYINT);
    case SQL_TINYINT:
        if (isInterval) {
            return isUnsignedColumn || leading > 2;
        }
        if (isDecimal) {
            return isUnsignedColumn || IntegerDigitsOf(bound) > 2;
        }
        return signedIntoUnsigned || b != SQL_BIT;
    case SQL_BIGINT:
        if (isInterval) {
            return isUnsignedColumn;
        }
        if (isDecimal) {
            return isUnsignedColumn || IntegerDigitsOf(bound) > 18;
        }
        return signedIntoUnsigned ||
               !(b == SQL_BIT || b == SQL_TINYINT || b == SQL_SMALLINT || b == SQL_INTEGER);
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return isInterval || isDecimal || DigitsForIntegerSqlType(b) == 0;
    case SQL_BIT:
        return true;
    default:
        return false;
    }
}

}  // namespace Orvex::Support
