#include "Support/TypedDataWrapper/SqlDataFactory.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/InstalledInstance.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlVarLengthAttachedType.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::Support {

namespace {

// Cell lengths are these sizes; converters and the text renderer read the values with these layouts.
static_assert(sizeof(TDWExactNumericType) == 38);
static_assert(sizeof(TDWDate) == 6 && sizeof(TDWTime) == 12 && sizeof(TDWTimestamp) == 16);
static_assert(sizeof(TDWGuid) == 20);
// Date, timestamp and GUID cells share their layout with the application's ODBC structures, so their
// converters may move the fields as one block.
static_assert(sizeof(TDWDate) == sizeof(SQL_DATE_STRUCT) &&
              offsetof(TDWDate, Month) == offsetof(SQL_DATE_STRUCT, month) &&
              offsetof(TDWDate, Day) == offsetof(SQL_DATE_STRUCT, day));
static_assert(sizeof(TDWTimestamp) == sizeof(SQL_TIMESTAMP_STRUCT) &&
              offsetof(TDWTimestamp, Hour) == offsetof(SQL_TIMESTAMP_STRUCT, hour) &&
              offsetof(TDWTimestamp, Second) == offsetof(SQL_TIMESTAMP_STRUCT, second) &&
              offsetof(TDWTimestamp, Fraction) == offsetof(SQL_TIMESTAMP_STRUCT, fraction));
static_assert(offsetof(TDWTime, Second) == offsetof(SQL_TIME_STRUCT, second));
static_assert(offsetof(TDWGuid, Data2) == offsetof(SQLGUID, Data2) &&
              offsetof(TDWGuid, Data3) == offsetof(SQLGUID, Data3) &&
              offsetof(TDWGuid, Data4) == offsetof(SQLGUID, Data4) &&
              offsetof(TDWGuid, HasValue) == sizeof(SQLGUID));
static_assert(sizeof(TDWSingleFieldInterval) == 8);
static_assert(sizeof(TDWDayHourInterval) == 12);
static_assert(sizeof(TDWDayMinuteInterval) == 16);
static_assert(sizeof(TDWDaySecondInterval) == 24);
static_assert(sizeof(TDWHourMinuteInterval) == 12);
static_assert(sizeof(TDWHourSecondInterval) == 20);
static_assert(sizeof(TDWMinuteSecondInterval) == 16);
static_assert(sizeof(TDWSecondInterval) == 12);
static_assert(sizeof(TDWYearMonthInterval) == 12);

InstalledInstance<SqlDataFactory> s_installedSqlDataFactory;

template <class T>
AutoPtr<SqlData> MakeFixed(SqlTypeMetadata* in_metadata) {
    return AutoPtr<SqlData>(new SqlFixedLengthType<T>(in_metadata));
}

AutoPtr<SqlData> MakeStandard(SqlTypeMetadata* in_metadata) {
    const TDWType type = in_metadata->GetTDWType();
    switch (type) {
    case TDW_SQL_CHAR:
    case TDW_SQL_VARCHAR:
    case TDW_SQL_LONGVARCHAR:
    case TDW_SQL_WCHAR:
    case TDW_SQL_WVARCHAR:
    case TDW_SQL_WLONGVARCHAR:
    case TDW_SQL_BINARY:
    case TDW_SQL_VARBINARY:
    case TDW_SQL_LONGVARBINARY:
        if (in_metadata->GetAttachedBuffer() != 0) {
            return AutoPtr<SqlData>(new SqlVarLengthAttachedType(in_metadata));
        }
        return AutoPtr<SqlData>(new SqlVarLengthOwnedType(in_metadata));
    case TDW_SQL_BIT:
    case TDW_SQL_UTINYINT:
        return MakeFixed<uint8_t>(in_metadata);
    case TDW_SQL_STINYINT:
        return MakeFixed<int8_t>(in_metadata);
    case TDW_SQL_SSMALLINT:
        return MakeFixed<int16_t>(in_metadata);
    case TDW_SQL_USMALLINT:
        return MakeFixed<uint16_t>(in_metadata);
    case TDW_SQL_SINTEGER:
        return MakeFixed<int32_t>(in_metadata);
    case TDW_SQL_UINTEGER:
        return MakeFixed<uint32_t>(in_metadata);
    case TDW_SQL_SBIGINT:
        return MakeFixed<int64_t>(in_metadata);
    case TDW_SQL_UBIGINT:
        return MakeFixed<uint64_t>(in_metadata);
    case TDW_SQL_REAL:
        return MakeFixed<float>(in_metadata);
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return MakeFixed<double>(in_metadata);
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return MakeFixed<TDWExactNumericType>(in_metadata);
    case TDW_SQL_TYPE_DATE:
        return MakeFixed<TDWDate>(in_metadata);
    case TDW_SQL_TYPE_TIME:
        return MakeFixed<TDWTime>(in_metadata);
    case TDW_SQL_TYPE_TIMESTAMP:
        return MakeFixed<TDWTimestamp>(in_metadata);
    case TDW_SQL_GUID:
        return MakeFixed<TDWGuid>(in_metadata);
    case TDW_SQL_INTERVAL_DAY:
    case TDW_SQL_INTERVAL_HOUR:
    case TDW_SQL_INTERVAL_MINUTE:
    case TDW_SQL_INTERVAL_MONTH:
    case TDW_SQL_INTERVAL_YEAR:
        return MakeFixed<TDWSingleFieldInterval>(in_metadata);
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
        return MakeFixed<TDWDayHourInterval>(in_metadata);
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        return MakeFixed<TDWDayMinuteInterval>(in_metadata);
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        return MakeFixed<TDWDaySecondInterval>(in_metadata);
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        return MakeFixed<TDWHourMinuteInterval>(in_metadata);
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        return MakeFixed<TDWHourSecondInterval>(in_metadata);
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        return MakeFixed<TDWMinuteSecondInterval>(in_metadata);
    case TDW_SQL_INTERVAL_SECOND:
        return MakeFixed<TDWSecondInterval>(in_metadata);
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return MakeFixed<TDWYearMonthInterval>(in_metadata);
    default:
        break;
    }
    std::vector<orvex_wstring> params{NumberConverter::ConvertInt32ToWString(type)};
    throw SupportException(SupportError(SE_SQL_TDW_TYPE_NOT_SUPPORTED), params);
}

}  // namespace

SqlDataFactory::~SqlDataFactory() = default;

AutoPtr<SqlData> SqlDataFactory::CreateNewSqlData(SqlTypeMetadata* in_metadata) {
    if (AutoPtr<SqlData> custom = CreateCustomSqlData(in_metadata)) {
        return custom;
    }
    return MakeStandard(in_metadata);
}

AutoPtr<SqlData> SqlDataFactory::CreateCustomSqlData(SqlTypeMetadata*) {
    return nullptr;
}

SqlDataFactory& SqlDataFactory::GetInstance() {
    if (SqlDataFactory* installed = s_installedSqlDataFactory.Get()) {
        return *installed;
    }
    static SqlDataFactory s_default;
    return s_default;
}

void SqlDataFactory::InstallInstance(AutoPtr<SqlDataFactory> in_instance) {
    s_installedSqlDataFactory.Install(std::move(in_instance));
}

}  // namespace Orvex::Support
