#include "Support/PlatformAbstraction/TypeConverter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/InvalidArgumentException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {

namespace {

// The location texts identify each check for support staff; they are fixed, not the current line.
[[noreturn]] void ThrowUnsupportedType(const char* in_location) {
    std::vector<orvex_wstring> params{orvex_wstring("in_sqlType"),
                                      orvex_wstring("PlatformAbstraction\\TypeConverter"),
                                      orvex_wstring(in_location)};
    throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT_PARAM), params);
}

// The bytes a value of a fixed-size type takes; 0 for character, binary and unknown types.
uint32_t FixedValueSize(int16_t in_sqlType) {
    switch (in_sqlType) {
    case SQL_BIT:
    case SQL_TINYINT:
        return 1;
    case SQL_SMALLINT:
        return 2;
    case SQL_INTEGER:
    case SQL_REAL:
        return 4;
    case SQL_BIGINT:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return 8;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return sizeof(TDWExactNumericType);
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return sizeof(TDWDate);
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return sizeof(TDWTime);
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return sizeof(TDWTimestamp);
    case SQL_GUID:
        return sizeof(TDWGuid);
    default:
        return 0;
    }
}

// A fixed-size value is read whole; a length that cannot hold it would have it read past the buffer.
void CheckValueLength(int16_t in_sqlType, uint32_t in_length, const char* in_location) {
    if (in_length < FixedValueSize(in_sqlType)) {
        std::vector<orvex_wstring> params{orvex_wstring("in_length"),
                                          orvex_wstring("PlatformAbstraction\\TypeConverter"),
                                          orvex_wstring(in_location)};
        throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT_PARAM), params);
    }
}

template <class T>
T Read(const void* in_value) {
    T value;
    std::memcpy(&value, in_value, sizeof(T));
    return value;
}

// The value types take 0 to 9 fractional digits.
uint16_t FractionDigits(int16_t in_precision) {
    return static_cast<uint16_t>(std::clamp<int16_t>(in_precision, 0, 9));
}

bool IsNumberType(int16_t in_sqlType) {
    const SqlDataTypeUtilities& utilities = SqlDataTypeUtilities::GetInstance();
    return utilities.IsIntegerType(in_sqlType) || utilities.IsApproximateNumericType(in_sqlType);
}

// The text of a value type, or false when in_sqlType is none of them.
bool ValueTypeText(const void* in_value, int16_t in_sqlType, uint16_t in_timeDigits,
                   uint16_t in_timestampDigits, std::string& out_text) {
    switch (in_sqlType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        out_text = Read<TDWExactNumericType>(in_value).ToString(true);
        return true;
    case SQL_DATE:
    case SQL_TYPE_DATE:
        out_text = Read<TDWDate>(in_value).ToString();
        return true;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        out_text = Read<TDWTime>(in_value).ToString(in_timeDigits);
        return true;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        out_text = Read<TDWTimestamp>(in_value).ToString(in_timestampDigits);
        return true;
    case SQL_GUID:
        out_text = Read<TDWGuid>(in_value).ToString();
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string TypeConverter::ConvertNumberToString(const void* in_value, int16_t in_sqlType,
                                                 bool in_isUnsigned) {
    switch (in_sqlType) {
    case SQL_INTEGER:
        return in_isUnsigned ? NumberConverter::ConvertUInt32ToString(Read<uint32_t>(in_value))
                             : NumberConverter::ConvertInt32ToString(Read<int32_t>(in_value));
    case SQL_SMALLINT:
        return in_isUnsigned ? NumberConverter::ConvertUInt16ToString(Read<uint16_t>(in_value))
                             : NumberConverter::ConvertInt16ToString(Read<int16_t>(in_value));
    case SQL_TINYINT:
        return in_isUnsigned ? NumberConverter::ConvertUInt8ToString(Read<uint8_t>(in_value))
                             : NumberConverter::ConvertInt8ToString(Read<int8_t>(in_value));
    case SQL_BIGINT:
        return in_isUnsigned ? NumberConverter::ConvertUInt64ToString(Read<uint64_t>(in_value))
                             : NumberConverter::ConvertInt64ToString(Read<int64_t>(in_value));
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return NumberConverter::ConvertDoubleToString(Read<double>(in_value));
    case SQL_REAL:
        return NumberConverter::ConvertSingleToString(Read<float>(in_value));
    default:
        ThrowUnsupportedType("148");
    }
}

orvex_wstring TypeConverter::ConvertNumberToWString(const void* in_value, int16_t in_sqlType,
                                                    bool in_isUnsigned) {
    switch (in_sqlType) {
    case SQL_INTEGER:
        return in_isUnsigned ? NumberConverter::ConvertUInt32ToWString(Read<uint32_t>(in_value))
                             : NumberConverter::ConvertInt32ToWString(Read<int32_t>(in_value));
    case SQL_SMALLINT:
        return in_isUnsigned ? NumberConverter::ConvertUInt16ToWString(Read<uint16_t>(in_value))
                             : NumberConverter::ConvertInt16ToWString(Read<int16_t>(in_value));
    case SQL_TINYINT:
        return in_isUnsigned ? NumberConverter::ConvertUInt8ToWString(Read<uint8_t>(in_value))
                             : NumberConverter::ConvertInt8ToWString(Read<int8_t>(in_value));
    case SQL_BIGINT:
        return in_isUnsigned ? NumberConverter::ConvertUInt64ToWString(Read<uint64_t>(in_value))
                             : NumberConverter::ConvertInt64ToWString(Read<int64_t>(in_value));
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return NumberConverter::ConvertDoubleToWString(Read<double>(in_value));
    case SQL_REAL:
        return NumberConverter::ConvertSingleToWString(Read<float>(in_value));
    default:
        ThrowUnsupportedType("234");
    }
}

std::string TypeConverter::ConvertToString(const void* in_value, int16_t in_sqlType, uint32_t in_length,
                                           uint32_t in_charLimit, int16_t in_precision, int16_t,
                                           bool in_isUnsigned) {
    if (in_value == nullptr) {
        return std::string();
    }
    CheckValueLength(in_sqlType, in_length, "164");
    if (IsNumberType(in_sqlType)) {
        return ConvertNumberToString(in_value, in_sqlType, in_isUnsigned);
    }
    const uint32_t cut = std::min(in_length, in_charLimit);
    std::string text;
    switch (in_sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
        return std::string(static_cast<const char*>(in_value), cut);
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return orvex_wstring(in_value, static_cast<int32_t>(cut), orvex_wstring::GetDatabaseWCharEncoding())
            .GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
    case SQL_BIT:
        return NumberConverter::ConvertUInt8ToString(Read<uint8_t>(in_value));
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        ToHexString(in_value, in_length, in_charLimit, text);
        return text;
    default:
        break;
    }
    const uint16_t digits = FractionDigits(in_precision);
    if (!ValueTypeText(in_value, in_sqlType, digits, digits, text)) {
        ThrowUnsupportedType("382");
    }
    return text;
}

orvex_wstring TypeConverter::ConvertToWString(const void* in_value, int16_t in_sqlType, uint32_t in_length,
                                              uint32_t in_charLimit, int16_t in_precision, int16_t,
                                              bool in_isUnsigned) {
    if (in_value == nullptr) {
        return orvex_wstring();
    }
    CheckValueLength(in_sqlType, in_length, "241");
    if (IsNumberType(in_sqlType)) {
        return ConvertNumberToWString(in_value, in_sqlType, in_isUnsigned);
    }
    const int32_t cut = static_cast<int32_t>(std::min(in_length, in_charLimit));
    std::string text;
    switch (in_sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
        return orvex_wstring(in_value, cut, orvex_wstring::GetDatabaseCharEncoding());
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return orvex_wstring(in_value, cut, orvex_wstring::GetDatabaseWCharEncoding());
    case SQL_BIT:
        return NumberConverter::ConvertUInt8ToWString(Read<uint8_t>(in_value));
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        const uint32_t count = ToHexString(in_value, in_length, in_charLimit, text);
        return orvex_wstring(text.data(), static_cast<int32_t>(count), orvex_wstring::GetAnsiEncoding());
    }
    default:
        break;
    }
    if (!ValueTypeText(in_value, in_sqlType, 0, FractionDigits(in_precision), text)) {
        ThrowUnsupportedType("480");
    }
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), orvex_wstring::GetAnsiEncoding());
}

uint32_t TypeConverter::ToHexString(const void* in_bytes, uint32_t in_length, uint32_t in_charLimit,
                                    std::string& io_target) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const uint64_t count = std::min<uint64_t>(in_charLimit / 2 + 1, in_length);
    io_target.resize(static_cast<size_t>(2 * count));
    const auto* bytes = static_cast<const uint8_t*>(in_bytes);
    for (uint64_t i = 0; i < count; ++i) {
        io_target[2 * i] = kDigits[bytes[i] >> 4];
        io_target[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return static_cast<uint32_t>(std::min<uint64_t>(in_charLimit, 2 * static_cast<uint64_t>(in_length)));
}

void TypeConverter::ConvertSqlDataToString(SqlData& in_value, std::string& io_target) {
    if (in_value.IsNull() || in_value.GetLength() == 0) {
        io_target.clear();
        return;
    }
    const void* buffer = in_value.GetBuffer();
    const uint32_t length = in_value.GetLength();
    const SqlTypeMetadata& metadata = *in_value.GetMetadata();
    if (metadata.IsCharacter() || metadata.IsWideCharacter()) {
        const EncodingType encoding = metadata.GetEncoding();
        if (encoding == ENC_UTF8 || encoding == ENC_US_ASCII) {
            io_target.assign(static_cast<const char*>(buffer), length);
        } else {
            io_target =
                orvex_wstring(buffer, static_cast<int32_t>(length), encoding).GetAsEncodedString(ENC_UTF8);
        }
        return;
    }
    // Twice the length lets binary values show all their bytes as hexadecimal digits.
    const uint32_t limit =
        static_cast<uint32_t>(std::min<uint64_t>(2 * static_cast<uint64_t>(length), UINT32_MAX));
    io_target = ConvertToString(buffer, metadata.GetSqlType(), length, limit, metadata.GetPrecision(),
                                metadata.GetScale(), metadata.IsUnsigned());
}

}  // namespace Orvex::Support
