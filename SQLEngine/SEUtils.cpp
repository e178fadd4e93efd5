#include "SQLEngine/SEUtils.h"

#include <sqlext.h>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kSEUtilsUnit = "SEUtils";

constexpr const char* kAggregateNames[] = {"AVG",    "COUNT",      nullptr, "MAX", "MIN",
                                           "STDDEV", "STDDEV_POP", "SUM",   "VAR", "VAR_POP"};
static_assert(sizeof(kAggregateNames) / sizeof(kAggregateNames[0]) == 10);

constexpr const char* kArithmeticNames[] = {"addition", "subtraction", "multiplication", "division",
                                            "negation"};
static_assert(sizeof(kArithmeticNames) / sizeof(kArithmeticNames[0]) == 5);

constexpr const char* kScalarFunctionNames[] = {"ASCII",
                                                "CHAR",
                                                "CONCAT",
                                                "INSERT",
                                                "LCASE",
                                                "LEFT",
                                                "LENGTH",
                                                "LOCATE2",
                                                "LOCATE3",
                                                "LTRIM",
                                                "REPEAT",
                                                "REPLACE",
                                                "RIGHT",
                                                "RTRIM",
                                                "SOUNDEX",
                                                "SPACE",
                                                "SUBSTRING3",
                                                "SUBSTRING2",
                                                "UCASE",
                                                "CURDATE",
                                                "CURTIME",
                                                "CURRENT_DATE",
                                                "CURRENT_TIME",
                                                "CURRENT_TIME1",
                                                "CURRENT_TIMESTAMP",
                                                "CURRENT_TIMESTAMP1",
                                                "DAYNAME",
                                                "DAYOFMONTH",
                                                "DAYOFWEEK",
                                                "DAYOFYEAR",
                                                "HOUR",
                                                "MINUTE",
                                                "MONTH",
                                                "MONTHNAME",
                                                "NOW",
                                                "QUARTER",
                                                "SECOND",
                                                "TIMESTAMPADD",
                                                "TIMESTAMPDIFF",
                                                "WEEK",
                                                "WEEK_ISO",
                                                "YEAR",
                                                "ABS",
                                                "ACOS",
                                                "ASIN",
                                                "ATAN",
                                                "ATAN2",
                                                "CEILING",
                                                "COS",
                                                "COT",
                                                "DEGREES",
                                                "EXP",
                                                "FLOOR",
                                                "LOG",
                                                "LOG10",
                                                "MOD",
                                                "PI",
                                                "POWER",
                                                "RADIANS",
                                                "RAND0",
                                                "RAND1",
                                                "ROUND",
                                                "SIGN",
                                                "SIN",
                                                "SQRT",
                                                "TAN",
                                                "TRUNCATE",
                                                "DATABASE",
                                                "IFNULL",
                                                "NULL",
                                                "USER",
                                                "CONVERT",
                                                "CAST",
                                                "LOWER",
                                                "UPPER"};
static_assert(sizeof(kScalarFunctionNames) / sizeof(kScalarFunctionNames[0]) == SEUtils::kNoScalarFunction);

struct TypeName {
    const char16_t* name;
    int16_t sqlType;
};

constexpr TypeName kConstantNames[] = {
    {u"SQL_BIGINT", SQL_BIGINT},
    {u"SQL_BINARY", SQL_BINARY},
    {u"SQL_BIT", SQL_BIT},
    {u"SQL_CHAR", SQL_CHAR},
    {u"SQL_DECIMAL", SQL_DECIMAL},
    {u"SQL_DOUBLE", SQL_DOUBLE},
    {u"SQL_FLOAT", SQL_FLOAT},
    {u"SQL_GUID", SQL_GUID},
    {u"SQL_INTEGER", SQL_INTEGER},
    {u"SQL_LONGVARBINARY", SQL_LONGVARBINARY},
    {u"SQL_LONGVARCHAR", SQL_LONGVARCHAR},
    {u"SQL_NUMERIC", SQL_NUMERIC},
    {u"SQL_REAL", SQL_REAL},
    {u"SQL_SMALLINT", SQL_SMALLINT},
    {u"SQL_TYPE_DATE", SQL_TYPE_DATE},
    {u"SQL_DATE", SQL_TYPE_DATE},
    {u"SQL_TYPE_TIME", SQL_TYPE_TIME},
    {u"SQL_TIME", SQL_TYPE_TIME},
    {u"SQL_TYPE_TIMESTAMP", SQL_TYPE_TIMESTAMP},
    {u"SQL_TIMESTAMP", SQL_TYPE_TIMESTAMP},
    {u"SQL_TINYINT", SQL_TINYINT},
    {u"SQL_VARBINARY", SQL_VARBINARY},
    {u"SQL_VARCHAR", SQL_VARCHAR},
    {u"SQL_WCHAR", SQL_WCHAR},
    {u"SQL_WVARCHAR", SQL_WVARCHAR},
    {u"SQL_WLONGVARCHAR", SQL_WLONGVARCHAR},
    {u"SQL_INTERVAL_DAY", SQL_INTERVAL_DAY},
    {u"SQL_INTERVAL_DAY_TO_HOUR", SQL_INTERVAL_DAY_TO_HOUR},
    {u"SQL_INTERVAL_DAY_TO_MINUTE", SQL_INTERVAL_DAY_TO_MINUTE},
    {u"SQL_INTERVAL_DAY_TO_SECOND", SQL_INTERVAL_DAY_TO_SECOND},
    {u"SQL_INTERVAL_HOUR", SQL_INTERVAL_HOUR},
    {u"SQL_INTERVAL_HOUR_TO_MINUTE", SQL_INTERVAL_HOUR_TO_MINUTE},
    {u"SQL_INTERVAL_HOUR_TO_SECOND", SQL_INTERVAL_HOUR_TO_SECOND},
    {u"SQL_INTERVAL_MINUTE", SQL_INTERVAL_MINUTE},
    {u"SQL_INTERVAL_MINUTE_TO_SECOND", SQL_INTERVAL_MINUTE_TO_SECOND},
    {u"SQL_INTERVAL_MONTH", SQL_INTERVAL_MONTH},
    {u"SQL_INTERVAL_SECOND", SQL_INTERVAL_SECOND},
    {u"SQL_INTERVAL_YEAR", SQL_INTERVAL_YEAR},
    {u"SQL_INTERVAL_YEAR_TO_MONTH", SQL_INTERVAL_YEAR_TO_MONTH},
};
static_assert(sizeof(kConstantNames) / sizeof(kConstantNames[0]) == 39);

constexpr TypeName kSql92Names[] = {
    {u"CHARACTER", SQL_CHAR},
    {u"CHAR", SQL_CHAR},
    {u"CHARACTER VARYING", SQL_VARCHAR},
    {u"CHAR VARYING", SQL_VARCHAR},
    {u"VARCHAR", SQL_VARCHAR},
    {u"NATIONAL CHARACTER", SQL_WCHAR},
    {u"NATIONAL CHAR", SQL_WCHAR},
    {u"NCHAR", SQL_WCHAR},
    {u"NATIONAL CHARACTER VARYING", SQL_WVARCHAR},
    {u"NATIONAL CHAR VARYING", SQL_WVARCHAR},
    {u"NCHAR VARYING", SQL_WVARCHAR},
    {u"BIT", SQL_BIT},
    {u"NUMERIC", SQL_NUMERIC},
    {u"DECIMAL", SQL_DECIMAL},
    {u"DEC", SQL_DECIMAL},
    {u"INTEGER", SQL_INTEGER},
    {u"INT", SQL_INTEGER},
    {u"SMALLINT", SQL_SMALLINT},
    {u"DATE", SQL_TYPE_DATE},
    {u"TIME", SQL_TYPE_TIME},
    {u"TIMESTAMP", SQL_TYPE_TIMESTAMP},
    {u"FLOAT", SQL_FLOAT},
    {u"REAL", SQL_REAL},
    {u"DOUBLE PRECISION", SQL_DOUBLE},
    {u"INTERVAL DAY", SQL_INTERVAL_DAY},
    {u"INTERVAL DAY TO HOUR", SQL_INTERVAL_DAY_TO_HOUR},
    {u"INTERVAL DAY TO MINUTE", SQL_INTERVAL_DAY_TO_MINUTE},
    {u"INTERVAL DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND},
    {u"INTERVAL HOUR", SQL_INTERVAL_HOUR},
    {u"INTERVAL HOUR TO MINUTE", SQL_INTERVAL_HOUR_TO_MINUTE},
    {u"INTERVAL HOUR TO SECOND", SQL_INTERVAL_HOUR_TO_SECOND},
    {u"INTERVAL MINUTE", SQL_INTERVAL_MINUTE},
    {u"INTERVAL MINUTE TO SECOND", SQL_INTERVAL_MINUTE_TO_SECOND},
    {u"INTERVAL MONTH", SQL_INTERVAL_MONTH},
    {u"INTERVAL SECOND", SQL_INTERVAL_SECOND},
    {u"INTERVAL YEAR", SQL_INTERVAL_YEAR},
    {u"INTERVAL YEAR TO MONTH", SQL_INTERVAL_YEAR_TO_MONTH},
};
static_assert(sizeof(kSql92Names) / sizeof(kSql92Names[0]) == 37);

template <std::size_t N>
int16_t FindTypeName(const TypeName (&names)[N], const orvex_wstring& text) {
    for (const TypeName& entry : names) {
        if (orvex_wstring(entry.name).IsEqual(text, false)) {
            return entry.sqlType;
        }
    }
    return 0;
}

}  // namespace

orvex_wstring SEUtils::GetAggregateFunctionName(int32_t kind) {
    if (kind < 0 || kind >= 10 || kAggregateNames[kind] == nullptr) {
        ThrowSEInvalidArgument(kSEUtilsUnit, __LINE__);
    }
    return orvex_wstring(kAggregateNames[kind]);
}

orvex_wstring SEUtils::GetArithmeticOperationName(int32_t kind) {
    if (kind < 0 || kind >= 5) {
        ThrowSEInvalidArgument(kSEUtilsUnit, __LINE__);
    }
    return orvex_wstring(kArithmeticNames[kind]);
}

orvex_wstring SEUtils::GetScalarFunctionName(int32_t id) {
    if (id < 0 || id >= kNoScalarFunction) {
        ThrowSEInvalidArgument(kSEUtilsUnit, __LINE__);
    }
    return orvex_wstring(kScalarFunctionNames[id]);
}

int16_t SEUtils::GetSqlTypeFromConstantName(const orvex_wstring& name) {
    return FindTypeName(kConstantNames, name);
}

int16_t SEUtils::GetSqlTypeFromTypeName(const orvex_wstring& name) {
    const int16_t sqlType = FindTypeName(kSql92Names, name);
    return sqlType != 0 ? sqlType : GetSqlTypeFromConstantName(name);
}

void SEUtils::CheckDivisor(double divisor) {
    if (divisor == 0.0) {
        ThrowDivisionByZero();
    }
}

void SEUtils::CheckExactNumericDivisor(const Support::TDWExactNumericType& divisor) {
    if (divisor == 0) {
        ThrowDivisionByZero();
    }
}

void SEUtils::ThrowDivisionByZero() {
    throw SESqlErrorException(SESqlError(SESqlErrorId::DivisionByZero));
}

std::string SEUtils::FormatTreeLogLine(uint64_t level, const orvex_wstring& text) {
    std::string line(level * 4, ' ');
    for (const char c : text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding())) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line;
}

orvex_wstring SEUtils::GetColumnLogString(const char16_t* prefix, DSI::IColumn& column, uint16_t columnNumber,
                                          const std::function<orvex_wstring()>& relationLogString) {
    orvex_wstring text(prefix);
    if (column.IsUnnamed()) {
        text += relationLogString();
        text += orvex_wstring(u" - column #");
        text += Support::NumberConverter::ConvertUInt16ToWString(columnNumber);
        return text;
    }
    orvex_wstring part;
    const auto appendQualifier = [&text, &part] {
        if (!part.IsNull() && part.GetLength() > 0) {
            text += part;
            text += orvex_wstring(u".");
        }
    };
    column.GetCatalogName(part);
    appendQualifier();
    column.GetSchemaName(part);
    appendQualifier();
    column.GetTableName(part);
    appendQualifier();
    column.GetName(part);
    text += part;
    return text;
}

}  // namespace Orvex::SQLEngine
