#include "Driver/Retrieval/SOServerTypeMapping.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Driver/Core/SOHiveResultSetUtilities.h"

namespace Orvex::SparkODBC {

namespace {

namespace hs2 = apache::hive::service::cli::thrift;

struct ServerTypeRow {
    hs2::TTypeId::type serverType;
    SOValueKind kind;
    int16_t sqlType;
};

// Decimals, dates, timestamps, intervals and text all travel as text; FLOAT travels as a double.
constexpr ServerTypeRow kServerTypes[] = {
    {hs2::TTypeId::BOOLEAN_TYPE, SO_VK_BOOL, SQL_BIT},
    {hs2::TTypeId::TINYINT_TYPE, SO_VK_INT8, SQL_TINYINT},
    {hs2::TTypeId::SMALLINT_TYPE, SO_VK_INT16, SQL_SMALLINT},
    {hs2::TTypeId::INT_TYPE, SO_VK_INT32, SQL_INTEGER},
    {hs2::TTypeId::BIGINT_TYPE, SO_VK_INT64, SQL_BIGINT},
    {hs2::TTypeId::FLOAT_TYPE, SO_VK_DOUBLE64, SQL_REAL},
    {hs2::TTypeId::DOUBLE_TYPE, SO_VK_DOUBLE64, SQL_DOUBLE},
    {hs2::TTypeId::DECIMAL_TYPE, SO_VK_STRING, SQL_DECIMAL},
    {hs2::TTypeId::DATE_TYPE, SO_VK_STRING, SQL_TYPE_DATE},
    {hs2::TTypeId::TIMESTAMP_TYPE, SO_VK_STRING, SQL_TYPE_TIMESTAMP},
    {hs2::TTypeId::BINARY_TYPE, SO_VK_BINARY, SQL_VARBINARY},
    {hs2::TTypeId::CHAR_TYPE, SO_VK_STRING, SQL_CHAR},
    {hs2::TTypeId::VARCHAR_TYPE, SO_VK_STRING, SQL_VARCHAR},
    {hs2::TTypeId::INTERVAL_YEAR_MONTH_TYPE, SO_VK_STRING, SQL_INTERVAL_YEAR_TO_MONTH},
    {hs2::TTypeId::INTERVAL_DAY_TIME_TYPE, SO_VK_STRING, SQL_INTERVAL_DAY_TO_SECOND},
};
static_assert(sizeof kServerTypes / sizeof kServerTypes[0] == 15);

const ServerTypeRow* FindServerType(hs2::TTypeId::type in_type) {
    for (const ServerTypeRow& row : kServerTypes) {
        if (row.serverType == in_type) {
            return &row;
        }
    }
    return nullptr;
}

struct JdbcTypeRow {
    int32_t jdbcType;
    int16_t sqlType;
};

// NVARCHAR (-9) is listed as text: an exact numeric type for a text column would be a plain mistake.
constexpr JdbcTypeRow kJdbcTypes[] = {
    {-5, SQL_BIGINT},
    {-2, SQL_VARBINARY},
    {-7, SQL_BIT},
    {2004, SQL_VARBINARY},
    {16, SQL_BIT},
    {8, SQL_DOUBLE},
    {6, SQL_REAL},
    {7, SQL_REAL},
    {4, SQL_INTEGER},
    {5, SQL_SMALLINT},
    {-6, SQL_TINYINT},
    {91, SQL_TYPE_DATE},
    {92, SQL_TYPE_TIMESTAMP},
    {93, SQL_TYPE_TIMESTAMP},
    {-4, SQL_VARBINARY},
    {-3, SQL_VARBINARY},
    {3, SQL_DECIMAL},
    {1, SQL_CHAR},
    {-15, SQL_CHAR},
    {12, SQL_VARCHAR},
    {-9, SQL_VARCHAR},
};
static_assert(sizeof kJdbcTypes / sizeof kJdbcTypes[0] == 21);

int16_t ApplyRemaps(int16_t in_sqlType, const SOConnectionSettings& in_settings) {
    int16_t sqlType = in_sqlType;
    SOHiveResultSetUtilities::ApplyOdbcVersionDateTimeTypes(sqlType, in_settings);
    SOHiveResultSetUtilities::ApplyUnicodeSqlCharacterTypes(sqlType, in_settings);
    return sqlType;
}

}  // namespace

SOValueKind GetColumnValueType(const hs2::TGetResultSetMetadataResp& in_metadata, uint16_t in_column) {
    const auto& columns = in_metadata.schema.columns;
    if (in_column >= columns.size() || columns[in_column].typeDesc.types.empty()) {
        return SO_VK_STRING;
    }
    const hs2::TTypeEntry& entry = columns[in_column].typeDesc.types.front();
    if (!entry.__isset.primitiveEntry) {
        return SO_VK_STRING;
    }
    const ServerTypeRow* row = FindServerType(entry.primitiveEntry.type);
    return row != nullptr ? row->kind : SO_VK_STRING;
}

int16_t GetSqlTypeForServerType(hs2::TTypeId::type in_type, const SOConnectionSettings& in_settings) {
    const ServerTypeRow* row = FindServerType(in_type);
    return ApplyRemaps(row != nullptr ? row->sqlType : SQL_VARCHAR, in_settings);
}

int16_t GetSqlTypeForJdbcType(int32_t in_jdbcType, const SOConnectionSettings& in_settings) {
    for (const JdbcTypeRow& row : kJdbcTypes) {
        if (row.jdbcType == in_jdbcType) {
            return ApplyRemaps(row.sqlType, in_settings);
        }
    }
    return ApplyRemaps(SQL_VARCHAR, in_settings);
}

}  // namespace Orvex::SparkODBC
