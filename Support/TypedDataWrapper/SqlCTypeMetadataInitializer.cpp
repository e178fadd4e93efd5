// SqlCTypeMetadataInitializer: the per-type defaults of C descriptions.
#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"

#include <cstddef>
#include <iterator>
#include <vector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/InvalidArgumentException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeUtilities.h"

namespace Orvex::Support {
namespace {

// The fixed sizes are the application's buffer layouts from the ODBC headers; the converters copy
// values in and out of these structures by these sizes.
static_assert(sizeof(SQL_NUMERIC_STRUCT) == 19);
static_assert(offsetof(SQL_NUMERIC_STRUCT, val) == 3);
static_assert(sizeof(SQL_DATE_STRUCT) == 6 && sizeof(SQL_TIME_STRUCT) == 6);
static_assert(sizeof(SQL_TIMESTAMP_STRUCT) == 16 && offsetof(SQL_TIMESTAMP_STRUCT, fraction) == 12);
static_assert(sizeof(SQL_INTERVAL_STRUCT) == 28);
static_assert(sizeof(SQLGUID) == 16);
static_assert(sizeof(SQLCHAR) == 1 && sizeof(SQLSMALLINT) == 2 && sizeof(SQLINTEGER) == 4);
static_assert(sizeof(SQLBIGINT) == 8 && sizeof(SQLREAL) == 4 && sizeof(SQLDOUBLE) == 8);

enum SqlCTypeMetadataInitializerCategoryFlag : uint16_t {
    kNone = 0,
    kSqlCTypeMetadataInitializerApproximate = 1 << 0,
    kSqlCTypeMetadataInitializerBinary = 1 << 1,
    kSqlCTypeMetadataInitializerCharacter = 1 << 2,
    kSqlCTypeMetadataInitializerDatetime = 1 << 3,
    kSqlCTypeMetadataInitializerExact = 1 << 4,
    kSqlCTypeMetadataInitializerInteger = 1 << 5,
    kSqlCTypeMetadataInitializerInterval = 1 << 6,
    kSqlCTypeMetadataInitializerSeconds = 1 << 7,
    kSqlCTypeMetadataInitializerWide = 1 << 8,
};

struct CRow {
    int16_t cType;
    TDWType type;
    bool isFixedSize;
    uint64_t fixedOctetLength;
    int16_t precision;
    int16_t scale;
    uint64_t length;
    int32_t radix;
    uint16_t flags;
};

constexpr uint64_t kIntervalSize = sizeof(SQL_INTERVAL_STRUCT);

// SQL_C_GUID is not marked fixed-size here, and its size is never read: its converters store and load
// the 16-byte structure whatever buffer length the application gave, as for any fixed-size type.
constexpr CRow kCRows[] = {
    {SQL_C_CHAR, TDW_SQL_C_CHAR, false, 0, 1, 0, 1, 0, kSqlCTypeMetadataInitializerCharacter},
    {SQL_C_WCHAR, TDW_SQL_C_WCHAR, false, 0, 0, 0, 0, 0, kSqlCTypeMetadataInitializerWide},
    {SQL_C_BINARY, TDW_SQL_C_BINARY, false, 0, 1, 0, 1, 0, kSqlCTypeMetadataInitializerBinary},
    {SQL_C_BIT, TDW_SQL_C_BIT, true, sizeof(SQLCHAR), 0, 0, 0, 0, kNone},
    {SQL_C_NUMERIC, TDW_SQL_C_NUMERIC, true, sizeof(SQL_NUMERIC_STRUCT), 38, 0, 38, 10,
     kSqlCTypeMetadataInitializerExact},
    {SQL_C_STINYINT, TDW_SQL_C_STINYINT, true, sizeof(SQLSCHAR), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_UTINYINT, TDW_SQL_C_UTINYINT, true, sizeof(SQLCHAR), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_TINYINT, TDW_SQL_C_UTINYINT, true, sizeof(SQLCHAR), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_SBIGINT, TDW_SQL_C_SBIGINT, true, sizeof(SQLBIGINT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_UBIGINT, TDW_SQL_C_UBIGINT, true, sizeof(SQLUBIGINT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_SSHORT, TDW_SQL_C_SSHORT, true, sizeof(SQLSMALLINT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_SHORT, TDW_SQL_C_SSHORT, true, sizeof(SQLSMALLINT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_USHORT, TDW_SQL_C_USHORT, true, sizeof(SQLUSMALLINT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_SLONG, TDW_SQL_C_SLONG, true, sizeof(SQLINTEGER), 0, 0, 0, 0, kSqlCTypeMetadataInitializerInteger},
    {SQL_C_LONG, TDW_SQL_C_SLONG, true, sizeof(SQLINTEGER), 0, 0, 0, 0, kSqlCTypeMetadataInitializerInteger},
    {SQL_C_ULONG, TDW_SQL_C_ULONG, true, sizeof(SQLUINTEGER), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerInteger},
    {SQL_C_FLOAT, TDW_SQL_C_FLOAT, true, sizeof(SQLREAL), 24, 0, 24, 2,
     kSqlCTypeMetadataInitializerApproximate},
    {SQL_C_DOUBLE, TDW_SQL_C_DOUBLE, true, sizeof(SQLDOUBLE), 53, 0, 53, 2,
     kSqlCTypeMetadataInitializerApproximate},
    {SQL_C_DATE, TDW_SQL_C_TYPE_DATE, true, sizeof(SQL_DATE_STRUCT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerDatetime},
    {SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_DATE, true, sizeof(SQL_DATE_STRUCT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerDatetime},
    {SQL_C_TIME, TDW_SQL_C_TYPE_TIME, true, sizeof(SQL_TIME_STRUCT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerDatetime | kSqlCTypeMetadataInitializerSeconds},
    {SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIME, true, sizeof(SQL_TIME_STRUCT), 0, 0, 0, 0,
     kSqlCTypeMetadataInitializerDatetime | kSqlCTypeMetadataInitializerSeconds},
    {SQL_C_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP, true, sizeof(SQL_TIMESTAMP_STRUCT), 6, 6, 0, 0,
     kSqlCTypeMetadataInitializerDatetime | kSqlCTypeMetadataInitializerSeconds},
    {SQL_C_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP, true, sizeof(SQL_TIMESTAMP_STRUCT), 6, 6, 0, 0,
     kSqlCTypeMetadataInitializerDatetime | kSqlCTypeMetadataInitializerSeconds},
    {SQL_C_INTERVAL_DAY, TDW_SQL_C_INTERVAL_DAY, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, true, kIntervalSize, 6, 6, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_HOUR, TDW_SQL_C_INTERVAL_HOUR, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, true, kIntervalSize, 6, 6, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_MINUTE, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, true, kIntervalSize, 6, 6, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_MONTH, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND, true, kIntervalSize, 6, 6, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_YEAR, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, true, kIntervalSize, 0, 0, 2, 0,
     kSqlCTypeMetadataInitializerInterval},
    {SQL_C_GUID, TDW_SQL_C_GUID, false, 8, 16, 0, 16, 0, kNone},
    {SQL_C_DEFAULT, TDW_SQL_C_DEFAULT, false, 0, 0, 0, 0, 0, kNone},
};
static_assert(std::size(kCRows) == 39);

const CRow* FindCRow(int16_t in_cType) {
    for (const CRow& row : kCRows) {
        if (row.cType == in_cType) {
            return &row;
        }
    }
    return nullptr;
}

bool HasSeconds(int16_t in_cType) {
    return in_cType == SQL_C_INTERVAL_SECOND || in_cType == SQL_C_INTERVAL_DAY_TO_SECOND ||
           in_cType == SQL_C_INTERVAL_HOUR_TO_SECOND || in_cType == SQL_C_INTERVAL_MINUTE_TO_SECOND;
}

}  // namespace

void SqlCTypeMetadataInitializer::InitializeCTypeMetadata(int16_t in_cType, SqlCTypeMetadata& io_metadata,
                                                          bool in_setType) {
    if (in_setType) {
        io_metadata.m_cType = in_cType;
        io_metadata.ClearCategoryFlags();
        io_metadata.m_typeClassFlag = SqlTypeUtilities::GetInstance().GetTypeClassFlag(in_cType);
        io_metadata.SetEncoding(in_cType == SQL_C_CHAR ? orvex_wstring::GetAnsiEncoding()
                                                       : orvex_wstring::GetDriverManagerEncoding());
    }

    const CRow* row = FindCRow(in_cType);
    if (!row) {
        std::vector<orvex_wstring> params{orvex_wstring("in_sqlCType"),
                                          orvex_wstring("TypedDataWrapper\\SqlCTypeMetadataInitializer"),
                                          NumberConverter::ConvertInt32ToWString(__LINE__)};
        throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT_PARAM), params);
    }

    io_metadata.SetTDWType(row->type);
    io_metadata.m_isFixedSize = row->isFixedSize;
    io_metadata.m_fixedOctetLength = row->fixedOctetLength;
    io_metadata.m_precision = row->precision;
    io_metadata.m_scale = row->scale;
    io_metadata.m_length = row->length;
    io_metadata.SetRadix(row->radix);
    io_metadata.SetApproximateNumeric(row->flags & kSqlCTypeMetadataInitializerApproximate);
    io_metadata.SetBinary(row->flags & kSqlCTypeMetadataInitializerBinary);
    io_metadata.SetCharacter(row->flags & kSqlCTypeMetadataInitializerCharacter);
    io_metadata.SetDatetime(row->flags & kSqlCTypeMetadataInitializerDatetime);
    io_metadata.SetExactNumeric(row->flags & kSqlCTypeMetadataInitializerExact);
    io_metadata.SetInteger(row->flags & kSqlCTypeMetadataInitializerInteger);
    io_metadata.SetInterval(row->flags & kSqlCTypeMetadataInitializerInterval);
    io_metadata.SetSecondsPrecision(row->flags & kSqlCTypeMetadataInitializerSeconds);
    io_metadata.SetWideCharacter(row->flags & kSqlCTypeMetadataInitializerWide);
    if (HasSeconds(in_cType)) {
        io_metadata.SetEncoding(orvex_wstring::GetDriverManagerEncoding());
    }
}

void SqlCTypeMetadataInitializer::ResetCTypeMetadata(int16_t in_cType, SqlCTypeMetadata& io_metadata) {
    const uint64_t length = io_metadata.GetLength();
    const int16_t precision = io_metadata.GetPrecision();
    const int16_t scale = io_metadata.GetScale();

    InitializeCTypeMetadata(in_cType, io_metadata, in_cType != io_metadata.GetCType());

    switch (in_cType) {
    case SQL_C_UTINYINT:
    case SQL_C_UBIGINT:
    case SQL_C_STINYINT:
    case SQL_C_SBIGINT:
    case SQL_C_ULONG:
    case SQL_C_USHORT:
    case SQL_C_SLONG:
    case SQL_C_SSHORT:
    case SQL_C_TINYINT:
    case SQL_C_LONG:
    case SQL_C_SHORT:
    case SQL_C_WCHAR:
    case SQL_C_BIT:
    case SQL_C_DEFAULT:
        io_metadata.m_length = length;
        io_metadata.m_precision = precision;
        io_metadata.m_scale = scale;
        break;
    case SQL_C_GUID:
    case SQL_C_BINARY:
    case SQL_C_CHAR:
    case SQL_C_FLOAT:
    case SQL_C_DOUBLE:
        io_metadata.m_scale = scale;
        break;
    case SQL_C_DATE:
    case SQL_C_TIME:
    case SQL_C_TIMESTAMP:
    case SQL_C_TYPE_DATE:
    case SQL_C_TYPE_TIME:
    case SQL_C_TYPE_TIMESTAMP:
        io_metadata.m_length = length;
        break;
    default:
        // SQL_C_NUMERIC and the intervals start from their defaults.
        break;
    }
}

}  // namespace Orvex::Support
