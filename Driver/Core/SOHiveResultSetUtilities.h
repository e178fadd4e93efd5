// SOHiveResultSetUtilities: turns Hive type descriptions into the driver's result columns, and the small
// type and statement-text services the server clients and the data engine share.
#pragma once

#include <cstdint>
#include <string>

#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ILogger;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

struct SOConnectionSettings;

// Stateless: every operation may run on any thread. Column names are UTF-8; the catalog, schema and
// table names are narrow text in the same encoding. The builders' columns belong to the caller.
class SOHiveResultSetUtilities {
public:
    SOHiveResultSetUtilities() = delete;

    // A column from a Hive type written as text ("varchar(20)", "decimal(10,2)", "int", ...), as
    // HiveServer1 schemas and DESC output give it. Unknown names become VARCHAR.
    static Support::AutoPtr<DSI::DSIResultSetColumn> CreateSelectColumn(
        const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
        const std::string& in_column, const std::string& in_hiveTypeName, Support::ILogger* in_log,
        const SOConnectionSettings& in_settings);

    static Support::AutoPtr<DSI::DSIResultSetColumn> CreateColumn(
        const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
        const std::string& in_column, int16_t in_sqlType, const SOConnectionSettings& in_settings);

    // A length of 0 or less is not a length: DefaultStringColumnLength stands in for it.
    static Support::AutoPtr<DSI::DSIResultSetColumn> CreateCharColumn(
        const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
        const std::string& in_column, const SOConnectionSettings& in_settings, int32_t in_length);
    static Support::AutoPtr<DSI::DSIResultSetColumn> CreateVarcharColumn(
        const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
        const std::string& in_column, const SOConnectionSettings& in_settings, int32_t in_length);

    // Throws the type factory's BadPrecisionException when the precision cannot be a DECIMAL's.
    static Support::AutoPtr<DSI::DSIResultSetColumn> CreateDecimalColumn(
        const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
        const std::string& in_column, const SOConnectionSettings& in_settings, int16_t in_precision,
        int16_t in_scale);

    static Support::AutoPtr<DSI::DSIResultSetColumn> CreateIntervalColumn(const std::string& in_catalog,
                                                                          const std::string& in_schema,
                                                                          const std::string& in_table,
                                                                          const std::string& in_column,
                                                                          int16_t in_sqlType);

    // With both remaps applied.
    static int16_t GetSqlTypeFromHiveTypeName(const std::string& in_hiveTypeName,
                                              const SOConnectionSettings& in_settings);

    // The Hive name a column of this SQL type reports ("INT", "VARCHAR", "STRING", ...).
    static const char* GetHiveTypeName(const Support::SqlTypeMetadata& in_metadata);
    // Stores the Hive name as both the local type name and the type-constant name.
    static void SetHiveTypeNames(Support::SqlTypeMetadata& io_metadata);

    // WCHAR/WVARCHAR or CHAR/VARCHAR as UseUnicodeSqlCharacterTypes asks.
    static void ApplyUnicodeSqlCharacterTypes(int16_t& io_sqlType, const SOConnectionSettings& in_settings);
    // The ODBC 2 or ODBC 3 codes of DATE, TIME and TIMESTAMP, as the application's version asks.
    static void ApplyOdbcVersionDateTimeTypes(int16_t& io_sqlType, const SOConnectionSettings& in_settings);

    // The text before the first "(" is the base name.
    static bool IsCharType(const std::string& in_hiveTypeName);
    static bool IsVarcharType(const std::string& in_hiveTypeName);
    static bool IsDecimalType(const std::string& in_hiveTypeName);

    // Leave the value as it was when the parentheses are missing or the text is not a number.
    static void ParseCharLength(const std::string& in_hiveTypeName, int32_t& io_length);
    static void ParsePrecisionAndScale(const std::string& in_hiveTypeName, int16_t& io_precision,
                                       int16_t& io_scale);

    // A driver copy of every column; interval types are widened to the two types Hive knows.
    static Support::AutoPtr<DSI::DSIResultSetColumns> CloneColumns(DSI::IColumns& in_columns);

    // Drops a leading "LIMIT_ZERO." (any case, after white space), which the schema probe's derived
    // table puts in front of every column name.
    static void RemoveLimitZeroPrefix(std::string& io_columnName);

    // True for statements that return no rows (DDL, DML, "set k=v"); false for queries, SHOW, DESC,
    // EXPLAIN and "set" listings.
    static bool ReturnsNoResultSet(const std::string& in_statement);
    // True for statements whose first word, after blanks and comments, only a statement with rows
    // has (SELECT, SHOW, DESC, EXPLAIN); a WITH or FROM may begin an INSERT.
    static bool AlwaysReturnsRows(const std::string& in_statement);

    static bool IsValidCharLength(int32_t in_length);
    static bool IsValidVarcharLength(int32_t in_length);
    static bool IsValidDecimalPrecision(int16_t in_precision, int16_t in_scale);
};

}  // namespace Orvex::SparkODBC
