#include "Driver/Core/SOHiveResultSetUtilities.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Support/AsciiCase.h"
#include "Support/ILogger.h"
#include "Support/NumberConversionException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

using DSI::DSIColumnMetadata;
using DSI::DSIResultSetColumn;
using Support::AutoPtr;
using Support::SqlTypeMetadata;

namespace {

struct HiveTypeRow {
    std::string_view name;
    int16_t sqlType;
};

// Compared byte for byte: Hive writes its type names in lower case, and anything else is text.
constexpr HiveTypeRow kHiveTypes[] = {
    {"boolean", SQL_BIT},
    {"double", SQL_DOUBLE},
    {"float", SQL_REAL},
    {"tinyint", SQL_TINYINT},
    {"smallint", SQL_SMALLINT},
    {"int", SQL_INTEGER},
    {"bigint", SQL_BIGINT},
    {"timestamp", SQL_TYPE_TIMESTAMP},
    {"binary", SQL_VARBINARY},
    {"decimal", SQL_DECIMAL},
    {"date", SQL_TYPE_DATE},
    {"char", SQL_CHAR},
    {"varchar", SQL_VARCHAR},
    {"interval_year_month", SQL_INTERVAL_YEAR_TO_MONTH},
    {"interval_day_time", SQL_INTERVAL_DAY_TO_SECOND},
};
static_assert(sizeof kHiveTypes / sizeof kHiveTypes[0] == 15);

constexpr const char* kSOHiveResultSetUtilitiesNamespace = "Orvex::SparkODBC";
constexpr const char* kSOHiveResultSetUtilitiesClass = "SOHiveResultSetUtilities";

std::string_view BaseTypeName(const std::string& in_hiveTypeName) {
    const std::string_view name(in_hiveTypeName);
    return name.substr(0, name.find('('));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipBlanks(const std::string& in_text) {
    size_t i = 0;
    while (i < in_text.size() && IsBlank(in_text[i])) {
        ++i;
    }
    return i;
}

// Past the blanks and the comments ("/* ... */", "-- ..." to the line's end) that open a statement: a
// query that starts with a comment still returns rows.
size_t SkipBlanksAndComments(const std::string& in_text) {
    size_t i = SkipBlanks(in_text);
    for (;;) {
        if (in_text.compare(i, 2, "/*") == 0) {
            const size_t end = in_text.find("*/", i + 2);
            i = end == std::string::npos ? in_text.size() : end + 2;
        } else if (in_text.compare(i, 2, "--") == 0) {
            const size_t end = in_text.find('\n', i + 2);
            i = end == std::string::npos ? in_text.size() : end + 1;
        } else {
            return i;
        }
        while (i < in_text.size() && IsBlank(in_text[i])) {
            ++i;
        }
    }
}

bool StartsWithWord(std::string_view in_text, std::string_view in_word) {
    return Support::StartsWithIgnoreAsciiCase(in_text, in_word);
}

std::string_view AfterBlanksAndComments(const std::string& in_statement) {
    return std::string_view(in_statement).substr(SkipBlanksAndComments(in_statement));
}

bool StartsWithOneOf(std::string_view in_rest, std::initializer_list<std::string_view> in_words) {
    return std::any_of(in_words.begin(), in_words.end(),
                       [in_rest](std::string_view word) { return StartsWithWord(in_rest, word); });
}

// The first words only a statement with rows has.
bool StartsWithRowsOnlyWord(std::string_view in_rest) {
    return StartsWithOneOf(in_rest, {"SELECT", "SHOW", "DESC", "EXPLAIN"});
}

bool IsYearMonthInterval(int16_t in_sqlType) {
    return in_sqlType == SQL_INTERVAL_YEAR || in_sqlType == SQL_INTERVAL_MONTH ||
           in_sqlType == SQL_INTERVAL_YEAR_TO_MONTH;
}

// The record every builder starts from: a nullable, read-only column of basic searchability.
AutoPtr<DSIColumnMetadata> NewColumnRecord(const std::string& in_catalog, const std::string& in_schema,
                                           const std::string& in_table, const std::string& in_column) {
    AutoPtr<DSIColumnMetadata> record(new DSIColumnMetadata());
    record->m_isAutoUnique = false;
    record->m_isCaseSensitive = false;
    record->m_nullable = SQL_NULLABLE;
    record->m_isUnnamed = false;
    record->m_isSortable = true;
    record->m_length = 0;
    record->m_searchable = SQL_PRED_BASIC;
    record->m_updatable = SQL_ATTR_READONLY;
    record->m_collatingCoercibility = 2;
    const Support::orvex_wstring name(in_column.data(), static_cast<int32_t>(in_column.size()),
                                      Support::ENC_UTF8);
    record->m_name = name;
    record->m_label = name;
    record->m_tableName =
        Support::orvex_wstring(in_table.data(), static_cast<int32_t>(in_table.size()), Support::ENC_UTF8);
    record->m_schemaName =
        Support::orvex_wstring(in_schema.data(), static_cast<int32_t>(in_schema.size()), Support::ENC_UTF8);
    record->m_catalogName =
        Support::orvex_wstring(in_catalog.data(), static_cast<int32_t>(in_catalog.size()), Support::ENC_UTF8);
    return record;
}

AutoPtr<SqlTypeMetadata> NewTypeMetadata(int16_t in_sqlType) {
    return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, 0);
}

void SetIntervalSizes(SqlTypeMetadata& io_metadata) {
    const bool yearMonth = IsYearMonthInterval(io_metadata.GetSqlType());
    io_metadata.SetColumnSize(yearMonth ? 12 : 25);
    io_metadata.SetDisplaySize(yearMonth ? 13 : 26);
    io_metadata.SetLengthOrIntervalPrecision(9);
    io_metadata.SetPrecision(9);
}

void SetCharacterSizes(SqlTypeMetadata& io_metadata, DSIColumnMetadata& io_record, uint32_t in_length) {
    io_record.m_isCaseSensitive = true;
    io_record.m_length = in_length;
    io_record.m_searchable = SQL_SEARCHABLE;
    io_metadata.SetLengthOrIntervalPrecision(in_length);
    io_metadata.SetOctetLength(in_length);
    io_metadata.SetEncoding(Support::ENC_UTF8);
}

// The steps every builder ends with.
AutoPtr<DSIResultSetColumn> FinishColumn(AutoPtr<SqlTypeMetadata> io_metadata,
                                         AutoPtr<DSIColumnMetadata> io_record) {
    const int16_t sqlType = io_metadata->GetSqlType();
    if (sqlType == SQL_DOUBLE) {
        io_metadata->SetLengthOrIntervalPrecision(15);
        io_metadata->SetPrecision(15);
    } else if (sqlType == SQL_REAL) {
        io_metadata->SetLengthOrIntervalPrecision(7);
        io_metadata->SetPrecision(7);
    }
    SOHiveResultSetUtilities::SetHiveTypeNames(*io_metadata);
    return AutoPtr<DSIResultSetColumn>(new DSIResultSetColumn(std::move(io_metadata), std::move(io_record)));
}

uint32_t LengthOrDefault(int32_t in_length, const SOConnectionSettings& in_settings) {
    if (in_length > 0) {
        return static_cast<uint32_t>(in_length);
    }
    return in_settings.m_defaultStringColumnLength > 0
               ? static_cast<uint32_t>(in_settings.m_defaultStringColumnLength)
               : 255U;
}

AutoPtr<DSIResultSetColumn> MakeCharacterColumn(const std::string& in_catalog, const std::string& in_schema,
                                                const std::string& in_table, const std::string& in_column,
                                                const SOConnectionSettings& in_settings, int32_t in_length,
                                                int16_t in_sqlType, int16_t in_typeVariant) {
    AutoPtr<DSIColumnMetadata> record = NewColumnRecord(in_catalog, in_schema, in_table, in_column);
    int16_t sqlType = in_sqlType;
    SOHiveResultSetUtilities::ApplyUnicodeSqlCharacterTypes(sqlType, in_settings);
    AutoPtr<SqlTypeMetadata> metadata = NewTypeMetadata(sqlType);
    metadata->SetTypeVariant(in_typeVariant);
    SetCharacterSizes(*metadata, *record, LengthOrDefault(in_length, in_settings));
    return FinishColumn(std::move(metadata), std::move(record));
}

}  // namespace

AutoPtr<DSIResultSetColumn> SOHiveResultSetUtilities::CreateSelectColumn(
    const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
    const std::string& in_column, const std::string& in_hiveTypeName, Support::ILogger* in_log,
    const SOConnectionSettings& in_settings) {
    if (in_log != nullptr && in_log->GetLogLevel() >= Support::LOG_TRACE) {
        in_log->LogFunctionEntrance(kSOHiveResultSetUtilitiesNamespace, kSOHiveResultSetUtilitiesClass,
                                    "CreateSelectColumn");
    }
    if (IsVarcharType(in_hiveTypeName)) {
        int32_t length = in_settings.m_defaultStringColumnLength;
        ParseCharLength(in_hiveTypeName, length);
        return CreateVarcharColumn(in_catalog, in_schema, in_table, in_column, in_settings, length);
    }
    if (IsCharType(in_hiveTypeName)) {
        int32_t length = 255;
        ParseCharLength(in_hiveTypeName, length);
        return CreateCharColumn(in_catalog, in_schema, in_table, in_column, in_settings, length);
    }
    if (in_settings.m_capabilityLevel > 3 && IsDecimalType(in_hiveTypeName)) {
        int16_t precision = 38;
        int16_t scale = in_settings.m_decimalColumnScale;
        ParsePrecisionAndScale(in_hiveTypeName, precision, scale);
        return CreateDecimalColumn(in_catalog, in_schema, in_table, in_column, in_settings, precision, scale);
    }
    const int16_t sqlType = GetSqlTypeFromHiveTypeName(in_hiveTypeName, in_settings);
    if (in_hiveTypeName == "interval_year_month" || in_hiveTypeName == "interval_day_time") {
        return CreateIntervalColumn(in_catalog, in_schema, in_table, in_column, sqlType);
    }
    return CreateColumn(in_catalog, in_schema, in_table, in_column, sqlType, in_settings);
}

AutoPtr<DSIResultSetColumn> SOHiveResultSetUtilities::CreateColumn(
    const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
    const std::string& in_column, int16_t in_sqlType, const SOConnectionSettings& in_settings) {
    AutoPtr<DSIColumnMetadata> record = NewColumnRecord(in_catalog, in_schema, in_table, in_column);
    AutoPtr<SqlTypeMetadata> metadata = NewTypeMetadata(in_sqlType);
    if (metadata->IsCharacter() || metadata->IsWideCharacter()) {
        metadata->SetTypeVariant(0);
        SetCharacterSizes(*metadata, *record, LengthOrDefault(0, in_settings));
    } else if (metadata->IsBinary()) {
        const uint32_t length = in_settings.m_binaryColumnLength > 0
                                    ? static_cast<uint32_t>(in_settings.m_binaryColumnLength)
                                    : 32767U;
        record->m_length = length;
        metadata->SetLengthOrIntervalPrecision(length);
        metadata->SetOctetLength(length);
    } else if (metadata->IsExactNumeric() && !metadata->IsInteger()) {
        metadata->SetPrecision(38);
        metadata->SetScale(in_settings.m_decimalColumnScale);
    }
    return FinishColumn(std::move(metadata), std::move(record));
}

AutoPtr<DSIResultSetColumn> SOHiveResultSetUtilities::CreateCharColumn(
    const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
    const std::string& in_column, const SOConnectionSettings& in_settings, int32_t in_length) {
    return MakeCharacterColumn(in_catalog, in_schema, in_table, in_column, in_settings, in_length, SQL_CHAR,
                               0);
}

AutoPtr<DSIResultSetColumn> SOHiveResultSetUtilities::CreateVarcharColumn(
    const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
    const std::string& in_column, const SOConnectionSettings& in_settings, int32_t in_length) {
    return MakeCharacterColumn(in_catalog, in_schema, in_table, in_column, in_settings, in_length,
                               SQL_VARCHAR, 1);
}

AutoPtr<DSIResultSetColumn> SOHiveResultSetUtilities::CreateDecimalColumn(
    const std::string& in_catalog, const std::string& in_schema, const std::string& in_table,
    const std::string& in_column, const SOConnectionSettings&, int16_t in_precision, int16_t in_scale) {
    AutoPtr<DSIColumnMetadata> record = NewColumnRecord(in_catalog, in_schema, in_table, in_column);
    AutoPtr<SqlTypeMetadata> metadata = NewTypeMetadata(SQL_DECIMAL);
    metadata->SetPrecision(in_precision);
    metadata->SetScale(in_scale);
    // The octet length stays the one the precision gave: the text of the value with a sign and a point.
    metadata->SetLengthOrIntervalPrecision(static_cast<uint64_t>(in_precision < 0 ? 0 : in_precision));
    return FinishColumn(std::move(metadata), std::move(record));
}

AutoPtr<DSIResultSetColumn> SOHiveResultSetUtilities::CreateIntervalColumn(const std::string& in_catalog,
                                                                           const std::string& in_schema,
                                                                           const std::string& in_table,
                                                                           const std::string& in_column,
                                                                           int16_t in_sqlType) {
    AutoPtr<DSIColumnMetadata> record = NewColumnRecord(in_catalog, in_schema, in_table, in_column);
    AutoPtr<SqlTypeMetadata> metadata = NewTypeMetadata(in_sqlType);
    SetIntervalSizes(*metadata);
    return FinishColumn(std::move(metadata), std::move(record));
}

int16_t SOHiveResultSetUtilities::GetSqlTypeFromHiveTypeName(const std::string& in_hiveTypeName,
                                                             const SOConnectionSettings& in_settings) {
    const std::string_view base = BaseTypeName(in_hiveTypeName);
    int16_t sqlType = SQL_VARCHAR;
    for (const HiveTypeRow& row : kHiveTypes) {
        if (row.name == base) {
            sqlType = row.sqlType;
            break;
        }
    }
    ApplyOdbcVersionDateTimeTypes(sqlType, in_settings);
    ApplyUnicodeSqlCharacterTypes(sqlType, in_settings);
    return sqlType;
}

const char* SOHiveResultSetUtilities::GetHiveTypeName(const SqlTypeMetadata& in_metadata) {
    const int16_t sqlType = in_metadata.GetSqlType();
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_WCHAR:
        return "CHAR";
    case SQL_DECIMAL:
        return "DECIMAL";
    case SQL_INTEGER:
        return "INT";
    case SQL_SMALLINT:
        return "SMALLINT";
    case SQL_REAL:
        return "FLOAT";
    case SQL_DOUBLE:
        return "DOUBLE";
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return "DATE";
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return "TIMESTAMP";
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
        return in_metadata.GetTypeVariant() == 1 ? "VARCHAR" : "STRING";
    case SQL_INTERVAL_YEAR:
    case SQL_INTERVAL_MONTH:
    case SQL_INTERVAL_YEAR_TO_MONTH:
        return "INTERVAL_YEAR_MONTH_TYPE";
    case SQL_BIT:
        return "BOOLEAN";
    case SQL_TINYINT:
        return "TINYINT";
    case SQL_BIGINT:
        return "BIGINT";
    case SQL_VARBINARY:
        return "BINARY";
    default:
        if (sqlType >= SQL_INTERVAL_DAY && sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND) {
            return "INTERVAL_DAY_TIME_TYPE";
        }
        return "STRING";
    }
}

void SOHiveResultSetUtilities::SetHiveTypeNames(SqlTypeMetadata& io_metadata) {
    const Support::orvex_wstring name(GetHiveTypeName(io_metadata));
    io_metadata.SetLocalTypeName(name);
    io_metadata.SetTypeName(name);
}

void SOHiveResultSetUtilities::ApplyUnicodeSqlCharacterTypes(int16_t& io_sqlType,
                                                             const SOConnectionSettings& in_settings) {
    if (in_settings.m_useUnicodeSqlCharacterTypes) {
        if (io_sqlType == SQL_CHAR) {
            io_sqlType = SQL_WCHAR;
        } else if (io_sqlType == SQL_VARCHAR) {
            io_sqlType = SQL_WVARCHAR;
        }
    } else if (io_sqlType == SQL_WCHAR) {
        io_sqlType = SQL_CHAR;
    } else if (io_sqlType == SQL_WVARCHAR) {
        io_sqlType = SQL_VARCHAR;
    }
}

void SOHiveResultSetUtilities::ApplyOdbcVersionDateTimeTypes(int16_t& io_sqlType,
                                                             const SOConnectionSettings& in_settings) {
    constexpr int16_t kOdbc2Codes[] = {SQL_DATE, SQL_TIME, SQL_TIMESTAMP};
    constexpr int16_t kOdbc3Codes[] = {SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP};
    const bool odbc3 = in_settings.m_odbcVersion >= 3;
    const int16_t* from = odbc3 ? kOdbc2Codes : kOdbc3Codes;
    const int16_t* to = odbc3 ? kOdbc3Codes : kOdbc2Codes;
    for (size_t i = 0; i < 3; ++i) {
        if (io_sqlType == from[i]) {
            io_sqlType = to[i];
            return;
        }
    }
}

bool SOHiveResultSetUtilities::IsCharType(const std::string& in_hiveTypeName) {
    return BaseTypeName(in_hiveTypeName) == "char";
}

bool SOHiveResultSetUtilities::IsVarcharType(const std::string& in_hiveTypeName) {
    return BaseTypeName(in_hiveTypeName) == "varchar";
}

bool SOHiveResultSetUtilities::IsDecimalType(const std::string& in_hiveTypeName) {
    return BaseTypeName(in_hiveTypeName) == "decimal";
}

void SOHiveResultSetUtilities::ParseCharLength(const std::string& in_hiveTypeName, int32_t& io_length) {
    const size_t open = in_hiveTypeName.find('(');
    if (open == std::string::npos) {
        return;
    }
    const size_t close = in_hiveTypeName.find(')', open + 1);
    if (close == std::string::npos) {
        return;
    }
    try {
        io_length = Support::NumberConverter::ConvertStringToInt32(
            in_hiveTypeName.substr(open + 1, close - open - 1), true);
    } catch (const Support::NumberConversionException&) {
        // A length the server wrote oddly leaves the default in place.
    }
}

void SOHiveResultSetUtilities::ParsePrecisionAndScale(const std::string& in_hiveTypeName,
                                                      int16_t& io_precision, int16_t& io_scale) {
    if (!IsDecimalType(in_hiveTypeName)) {
        return;
    }
    const size_t open = in_hiveTypeName.find('(');
    if (open == std::string::npos) {
        return;
    }
    const size_t comma = in_hiveTypeName.find(',', open + 1);
    if (comma == std::string::npos) {
        return;
    }
    const size_t close = in_hiveTypeName.find(')', comma + 1);
    if (close == std::string::npos) {
        return;
    }
    try {
        io_precision = Support::NumberConverter::ConvertStringToInt16(
            in_hiveTypeName.substr(open + 1, comma - open - 1), true);
        io_scale = Support::NumberConverter::ConvertStringToInt16(
            in_hiveTypeName.substr(comma + 1, close - comma - 1), true);
    } catch (const Support::NumberConversionException&) {
        // What was read before the bad number stays.
    }
}

AutoPtr<DSI::DSIResultSetColumns> SOHiveResultSetUtilities::CloneColumns(DSI::IColumns& in_columns) {
    AutoPtr<DSI::DSIResultSetColumns> result(new DSI::DSIResultSetColumns());
    const uint16_t count = in_columns.GetColumnCount();
    for (uint16_t i = 0; i < count; ++i) {
        DSI::IColumn* source = in_columns.GetColumn(i);
        const SqlTypeMetadata& sourceType = *source->GetMetadata();
        AutoPtr<SqlTypeMetadata> metadata;
        if (sourceType.IsInterval()) {
            const int16_t sqlType = IsYearMonthInterval(sourceType.GetSqlType()) ? SQL_INTERVAL_YEAR_TO_MONTH
                                                                                 : SQL_INTERVAL_DAY_TO_SECOND;
            metadata = NewTypeMetadata(sqlType);
            SetIntervalSizes(*metadata);
        } else {
            metadata = AutoPtr<SqlTypeMetadata>(new SqlTypeMetadata(sourceType));
            if (metadata->IsCharacter() || metadata->IsWideCharacter()) {
                metadata->SetEncoding(Support::ENC_UTF8);
            }
        }
        AutoPtr<DSIColumnMetadata> record(new DSIColumnMetadata());
        record->m_collation = *source->GetCollatingSequence();
        source->GetLabel(record->m_label);
        source->GetName(record->m_name);
        source->GetTableName(record->m_tableName);
        source->GetCatalogName(record->m_catalogName);
        source->GetSchemaName(record->m_schemaName);
        record->m_nullable = source->IsNullable();
        record->m_searchable = source->GetSearchable();
        record->m_updatable = source->GetUpdatable();
        record->m_collatingCoercibility = source->GetCollatingCoercibility();
        record->m_isAutoUnique = source->IsAutoUnique();
        record->m_isCaseSensitive = source->IsCaseSensitive();
        record->m_isUnnamed = source->IsUnnamed();
        record->m_isSortable = source->IsSortable();
        if (metadata->IsCharacter() || metadata->IsWideCharacter() || metadata->IsBinary()) {
            record->m_length = source->GetColumnSize();
        }
        result->AddColumn(FinishColumn(std::move(metadata), std::move(record)));
    }
    return result;
}

void SOHiveResultSetUtilities::RemoveLimitZeroPrefix(std::string& io_columnName) {
    constexpr std::string_view kPrefix = "LIMIT_ZERO.";
    const size_t start = SkipBlanks(io_columnName);
    if (StartsWithWord(std::string_view(io_columnName).substr(start), kPrefix)) {
        io_columnName.erase(0, start + kPrefix.size());
    }
}

bool SOHiveResultSetUtilities::AlwaysReturnsRows(const std::string& in_statement) {
    return StartsWithRowsOnlyWord(AfterBlanksAndComments(in_statement));
}

bool SOHiveResultSetUtilities::ReturnsNoResultSet(const std::string& in_statement) {
    if (in_statement.empty()) {
        return true;
    }
    const std::string_view rest = AfterBlanksAndComments(in_statement);
    if (StartsWithRowsOnlyWord(rest) || StartsWithOneOf(rest, {"FROM", "WITH"})) {
        return false;
    }
    if (StartsWithWord(rest, "SET")) {
        return in_statement.find('=') != std::string::npos;
    }
    return true;
}

bool SOHiveResultSetUtilities::IsValidCharLength(int32_t in_length) {
    return in_length >= 1 && in_length <= 255;
}

bool SOHiveResultSetUtilities::IsValidVarcharLength(int32_t in_length) {
    return in_length >= 1 && in_length <= 65355;
}

bool SOHiveResultSetUtilities::IsValidDecimalPrecision(int16_t in_precision, int16_t in_scale) {
    return in_precision >= 1 && in_precision <= 38 && in_scale <= in_precision;
}

}  // namespace Orvex::SparkODBC
