// SOServerTypeMapping: how a HiveServer2 result column's server type decides the form its values
// travel in and the SQL type the driver reports for it.
#pragma once

#include <cstdint>

#include "Driver/Core/SOValueKind.h"
#include "TCLIService_types.h"

namespace Orvex::SparkODBC {

struct SOConnectionSettings;

// The kind of column in_column of the schema: from its first type entry when that is primitive, else
// text (arrays, maps, structs, unions, user-defined types). A column past the schema's end, or one
// without a type entry, is text too.
SOValueKind GetColumnValueType(
    const apache::hive::service::cli::thrift::TGetResultSetMetadataResp& in_metadata, uint16_t in_column);

// The SQL type of a column of that server type, after the ODBC-version and Unicode remaps; types
// without an entry are VARCHAR.
int16_t GetSqlTypeForServerType(apache::hive::service::cli::thrift::TTypeId::type in_type,
                                const SOConnectionSettings& in_settings);

// The same for the JDBC type codes of column listings.
int16_t GetSqlTypeForJdbcType(int32_t in_jdbcType, const SOConnectionSettings& in_settings);

}  // namespace Orvex::SparkODBC
