// TDWIntervalAccess: the nine interval value types' fields as the shared operations see them: the text
// layout, the arithmetic's units, and the fields in order. Included only where the shared operations are
// compiled.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"
#include "Support/TypedDataWrapper/TDWIntervalCodec.h"
#include "Support/TypedDataWrapper/TDWIntervalFieldList.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::Support {

// Each specialisation: kLayout for TDWIntervalCodec, kShape for TDWIntervalArithmetic, and Load and Store
// from the list of the fields, whole fields first and Fraction last.
template <>
struct TDWIntervalAccess<TDWYearMonthInterval>
    : TDWIntervalFieldList<TDWYearMonthInterval, &TDWYearMonthInterval::Year, &TDWYearMonthInterval::Month> {
    static constexpr TDWIntervalLayout kLayout = {
        2,    "-", 1, false, {TDWIntervalCodec::kMaxLeadingField, 11}, SE_INVALID_YEAR_MONTH_INTERVAL_VALUE,
        false};
    static constexpr TDWIntervalShape kShape = {
        2, {12, 1}, false, SE_INVALID_YEAR_MONTH_INTERVAL_VALUE, false};
};

template <>
struct TDWIntervalAccess<TDWDayHourInterval>
    : TDWIntervalFieldList<TDWDayHourInterval, &TDWDayHourInterval::Day, &TDWDayHourInterval::Hour> {
    static constexpr TDWIntervalLayout kLayout = {
        2,    " ", 1, false, {TDWIntervalCodec::kMaxLeadingField, 23}, SE_INVALID_DAY_HOUR_INTERVAL_VALUE,
        false};
    static constexpr TDWIntervalShape kShape = {2, {24, 1}, false, SE_INVALID_DAY_HOUR_INTERVAL_VALUE, false};
};

template <>
struct TDWIntervalAccess<TDWDayMinuteInterval>
    : TDWIntervalFieldList<TDWDayMinuteInterval, &TDWDayMinuteInterval::Day, &TDWDayMinuteInterval::Hour,
                           &TDWDayMinuteInterval::Minute> {
    static constexpr TDWIntervalLayout kLayout = {3,
                                                  " :",
                                                  2,
                                                  false,
                                                  {TDWIntervalCodec::kMaxLeadingField, 23, 59},
                                                  SE_INVALID_DAY_MINUTE_INTERVAL_VALUE,
                                                  false};
    static constexpr TDWIntervalShape kShape = {
        3, {1440, 60, 1}, false, SE_INVALID_DAY_MINUTE_INTERVAL_VALUE, false};
};

template <>
struct TDWIntervalAccess<TDWHourMinuteInterval>
    : TDWIntervalFieldList<TDWHourMinuteInterval, &TDWHourMinuteInterval::Hour,
                           &TDWHourMinuteInterval::Minute> {
    static constexpr TDWIntervalLayout kLayout = {
        2,    ":", 1, false, {TDWIntervalCodec::kMaxLeadingField, 59}, SE_INVALID_HOUR_MINUTE_INTERVAL_VALUE,
        false};
    static constexpr TDWIntervalShape kShape = {
        2, {60, 1}, false, SE_INVALID_HOUR_MINUTE_INTERVAL_VALUE, false};
};

// A product of a Value already out of range overflows even when the factor is 0, and a Value out of
// range is reported with the value's text.
template <>
struct TDWIntervalAccess<TDWSingleFieldInterval>
    : TDWIntervalFieldList<TDWSingleFieldInterval, &TDWSingleFieldInterval::Value> {
    static constexpr TDWIntervalLayout kLayout = {
        1, "", 0, false, {TDWIntervalCodec::kMaxLeadingField}, SE_INVALID_SINGLE_FIELD_INTERVAL_VALUE, true};
    static constexpr TDWIntervalShape kShape = {1, {1}, false, SE_INVALID_SINGLE_FIELD_INTERVAL_VALUE, true};
};

// The types with seconds: the layout counts Fraction as a field without a limit of its own (UINT32_MAX);
// the shape counts only the whole fields.
template <>
struct TDWIntervalAccess<TDWDaySecondInterval>
    : TDWIntervalFieldList<TDWDaySecondInterval, &TDWDaySecondInterval::Day, &TDWDaySecondInterval::Hour,
                           &TDWDaySecondInterval::Minute, &TDWDaySecondInterval::Second,
                           &TDWDaySecondInterval::Fraction> {
    static constexpr TDWIntervalLayout kLayout = {
        5,
        " ::.",
        3,
        true,
        {TDWIntervalCodec::kMaxLeadingField, 23, 59, 59, UINT32_MAX},
        SE_INVALID_DAY_SECOND_INTERVAL_VALUE,
        false};
    static constexpr TDWIntervalShape kShape = {
        4, {86400, 3600, 60, 1}, true, SE_INVALID_DAY_SECOND_INTERVAL_VALUE, false};
};

template <>
struct TDWIntervalAccess<TDWHourSecondInterval>
    : TDWIntervalFieldList<TDWHourSecondInterval, &TDWHourSecondInterval::Hour,
                           &TDWHourSecondInterval::Minute, &TDWHourSecondInterval::Second,
                           &TDWHourSecondInterval::Fraction> {
    static constexpr TDWIntervalLayout kLayout = {4,
                                                  "::.",
                                                  2,
                                                  true,
                                                  {TDWIntervalCodec::kMaxLeadingField, 59, 59, UINT32_MAX},
                                                  SE_INVALID_HOUR_SECOND_INTERVAL_VALUE,
                                                  false};
    static constexpr TDWIntervalShape kShape = {
        3, {3600, 60, 1}, true, SE_INVALID_HOUR_SECOND_INTERVAL_VALUE, false};
};

template <>
struct TDWIntervalAccess<TDWMinuteSecondInterval>
    : TDWIntervalFieldList<TDWMinuteSecondInterval, &TDWMinuteSecondInterval::Minute,
                           &TDWMinuteSecondInterval::Second, &TDWMinuteSecondInterval::Fraction> {
    static constexpr TDWIntervalLayout kLayout = {3,
                                                  ":.",
                                                  1,
                                                  true,
                                                  {TDWIntervalCodec::kMaxLeadingField, 59, UINT32_MAX},
                                                  SE_INVALID_MINUTE_SECOND_INTERVAL_VALUE,
                                                  false};
    static constexpr TDWIntervalShape kShape = {
        2, {60, 1}, true, SE_INVALID_MINUTE_SECOND_INTERVAL_VALUE, false};
};

template <>
struct TDWIntervalAccess<TDWSecondInterval>
    : TDWIntervalFieldList<TDWSecondInterval, &TDWSecondInterval::Second, &TDWSecondInterval::Fraction> {
    static constexpr TDWIntervalLayout kLayout = {2,
                                                  ".",
                                                  0,
                                                  true,
                                                  {TDWIntervalCodec::kMaxLeadingField, UINT32_MAX},
                                                  SE_INVALID_SECOND_INTERVAL_VALUE,
                                                  false};
    static constexpr TDWIntervalShape kShape = {1, {1}, true, SE_INVALID_SECOND_INTERVAL_VALUE, false};
};

}  // namespace Orvex::Support
