// TDWTypeGroups: the runs of types that the converter tables treat alike, shared by the three table
// fillers so that a group is spelled once; a list that only one table needs stays in its filler.
#pragma once

#include <cstddef>

#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

// A view of a list of types, used as a table's rows or columns.
class TypeGroup {
public:
    template <size_t N>
    constexpr TypeGroup(const TDWType (&in_types)[N]) : m_first(in_types), m_count(N) {}

    constexpr const TDWType* begin() const { return m_first; }
    constexpr const TDWType* end() const { return m_first + m_count; }
    constexpr size_t size() const { return m_count; }

    constexpr bool Contains(TDWType in_type) const {
        for (const TDWType type : *this) {
            if (type == in_type) {
                return true;
            }
        }
        return false;
    }

private:
    const TDWType* m_first;
    size_t m_count;
};

namespace TDWTypeGroups {

// SQL types.
inline constexpr TDWType kNarrowCharacter[] = {TDW_SQL_CHAR, TDW_SQL_VARCHAR, TDW_SQL_LONGVARCHAR};
inline constexpr TDWType kWideCharacter[] = {TDW_SQL_WCHAR, TDW_SQL_WVARCHAR, TDW_SQL_WLONGVARCHAR};
inline constexpr TDWType kCharacter[] = {TDW_SQL_CHAR,  TDW_SQL_VARCHAR,  TDW_SQL_LONGVARCHAR,
                                         TDW_SQL_WCHAR, TDW_SQL_WVARCHAR, TDW_SQL_WLONGVARCHAR};
inline constexpr TDWType kBit[] = {TDW_SQL_BIT};
inline constexpr TDWType kBinary[] = {TDW_SQL_BINARY, TDW_SQL_VARBINARY, TDW_SQL_LONGVARBINARY};
inline constexpr TDWType kExact[] = {TDW_SQL_NUMERIC, TDW_SQL_DECIMAL};
inline constexpr TDWType kDate[] = {TDW_SQL_TYPE_DATE};
inline constexpr TDWType kTime[] = {TDW_SQL_TYPE_TIME};
inline constexpr TDWType kTimestamp[] = {TDW_SQL_TYPE_TIMESTAMP};
inline constexpr TDWType kGuid[] = {TDW_SQL_GUID};
inline constexpr TDWType kDayTimeInterval[] = {TDW_SQL_INTERVAL_DAY,
                                               TDW_SQL_INTERVAL_DAY_TO_HOUR,
                                               TDW_SQL_INTERVAL_DAY_TO_MINUTE,
                                               TDW_SQL_INTERVAL_DAY_TO_SECOND,
                                               TDW_SQL_INTERVAL_HOUR,
                                               TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                                               TDW_SQL_INTERVAL_HOUR_TO_SECOND,
                                               TDW_SQL_INTERVAL_MINUTE,
                                               TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
                                               TDW_SQL_INTERVAL_SECOND};
inline constexpr TDWType kYearMonthInterval[] = {TDW_SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_YEAR,
                                                 TDW_SQL_INTERVAL_YEAR_TO_MONTH};

// Application (C) types.
inline constexpr TDWType kCYearMonthInterval[] = {TDW_SQL_C_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_YEAR,
                                                  TDW_SQL_C_INTERVAL_YEAR_TO_MONTH};

}  // namespace TDWTypeGroups

}  // namespace Orvex::Support
