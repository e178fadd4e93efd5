// TDWIntervalAccess: the nine interval value types' fields as the shared operations see them: the text
// layout, the arithmetic's units, and loading and storing the fields in order. Included only where the
// shared operations are compiled.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWIntervalArithmetic.h"
#include "Support/TypedDataWrapper/TDWIntervalCodec.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::Support {

// Each specialisation: kLayout for TDWIntervalCodec, kShape for TDWIntervalArithmetic, and Load and Store
// of the fields, whole fields first and Fraction last; neither touches the sign.
template <>
struct TDWIntervalAccess<TDWYearMonthInterval> {
    static constexpr TDWIntervalLayout kLayout = {
        2,    "-", 1, false, {TDWIntervalCodec::kMaxLeadingField, 11}, SE_INVALID_YEAR_MONTH_INTERVAL_VALUE,
        false};
    static constexpr TDWIntervalShape kShape = {
        2, {12, 1}, false, SE_INVALID_YEAR_MONTH_INTERVAL_VALUE, false};

    static void Load(const TDWYearMonthInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Year;
        out_fields[1] = in_value.Month;
    }

    static void Store(TDWYearMonthInterval& out_value, const uint32_t* in_fields) {
        out_value.Year = in_fields[0];
        out_value.Month = in_fields[1];
    }
};

template <>
struct TDWIntervalAccess<TDWDayHourInterval> {
    static constexpr TDWIntervalLayout kLayout = {
        2,    " ", 1, false, {TDWIntervalCodec::kMaxLeadingField, 23}, SE_INVALID_DAY_HOUR_INTERVAL_VALUE,
        false};
    static constexpr TDWIntervalShape kShape = {2, {24, 1}, false, SE_INVALID_DAY_HOUR_INTERVAL_VALUE, false};

    static void Load(const TDWDayHourInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Day;
        out_fields[1] = in_value.Hour;
    }

    static void Store(TDWDayHourInterval& out_value, const uint32_t* in_fields) {
        out_value.Day = in_fields[0];
        out_value.Hour = in_fields[1];
    }
};

template <>
struct TDWIntervalAccess<TDWDayMinuteInterval> {
    static constexpr TDWIntervalLayout kLayout = {3,
                                                  " :",
                                                  2,
                                                  false,
                                                  {TDWIntervalCodec::kMaxLeadingField, 23, 59},
                                                  SE_INVALID_DAY_MINUTE_INTERVAL_VALUE,
                                                  false};
    static constexpr TDWIntervalShape kShape = {
        3, {1440, 60, 1}, false, SE_INVALID_DAY_MINUTE_INTERVAL_VALUE, false};

    static void Load(const TDWDayMinuteInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Day;
        out_fields[1] = in_value.Hour;
        out_fields[2] = in_value.Minute;
    }

    static void Store(TDWDayMinuteInterval& out_value, const uint32_t* in_fields) {
        out_value.Day = in_fields[0];
        out_value.Hour = in_fields[1];
        out_value.Minute = in_fields[2];
    }
};

template <>
struct TDWIntervalAccess<TDWHourMinuteInterval> {
    static constexpr TDWIntervalLayout kLayout = {
        2,    ":", 1, false, {TDWIntervalCodec::kMaxLeadingField, 59}, SE_INVALID_HOUR_MINUTE_INTERVAL_VALUE,
        false};
    static constexpr TDWIntervalShape kShape = {
        2, {60, 1}, false, SE_INVALID_HOUR_MINUTE_INTERVAL_VALUE, false};

    static void Load(const TDWHourMinuteInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Hour;
        out_fields[1] = in_value.Minute;
    }

    static void Store(TDWHourMinuteInterval& out_value, const uint32_t* in_fields) {
        out_value.Hour = in_fields[0];
        out_value.Minute = in_fields[1];
    }
};

// A product of a Value already out of range overflows even when the factor is 0, and a Value out of
// range is reported with the value's text.
template <>
struct TDWIntervalAccess<TDWSingleFieldInterval> {
    static constexpr TDWIntervalLayout kLayout = {
        1, "", 0, false, {TDWIntervalCodec::kMaxLeadingField}, SE_INVALID_SINGLE_FIELD_INTERVAL_VALUE, true};
    static constexpr TDWIntervalShape kShape = {1, {1}, false, SE_INVALID_SINGLE_FIELD_INTERVAL_VALUE, true};

    static void Load(const TDWSingleFieldInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Value;
    }

    static void Store(TDWSingleFieldInterval& out_value, const uint32_t* in_fields) {
        out_value.Value = in_fields[0];
    }
};

// The types with seconds: the layout counts Fraction as a field without a limit of its own (UINT32_MAX);
// the shape counts only the whole fields.
template <>
struct TDWIntervalAccess<TDWDaySecondInterval> {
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

    static void Load(const TDWDaySecondInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Day;
        out_fields[1] = in_value.Hour;
        out_fields[2] = in_value.Minute;
        out_fields[3] = in_value.Second;
        out_fields[4] = in_value.Fraction;
    }

    static void Store(TDWDaySecondInterval& out_value, const uint32_t* in_fields) {
        out_value.Day = in_fields[0];
        out_value.Hour = in_fields[1];
        out_value.Minute = in_fields[2];
        out_value.Second = in_fields[3];
        out_value.Fraction = in_fields[4];
    }
};

template <>
struct TDWIntervalAccess<TDWHourSecondInterval> {
    static constexpr TDWIntervalLayout kLayout = {4,
                                                  "::.",
                                                  2,
                                                  true,
                                                  {TDWIntervalCodec::kMaxLeadingField, 59, 59, UINT32_MAX},
                                                  SE_INVALID_HOUR_SECOND_INTERVAL_VALUE,
                                                  false};
    static constexpr TDWIntervalShape kShape = {
        3, {3600, 60, 1}, true, SE_INVALID_HOUR_SECOND_INTERVAL_VALUE, false};

    static void Load(const TDWHourSecondInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Hour;
        out_fields[1] = in_value.Minute;
        out_fields[2] = in_value.Second;
        out_fields[3] = in_value.Fraction;
    }

    static void Store(TDWHourSecondInterval& out_value, const uint32_t* in_fields) {
        out_value.Hour = in_fields[0];
        out_value.Minute = in_fields[1];
        out_value.Second = in_fields[2];
        out_value.Fraction = in_fields[3];
    }
};

template <>
struct TDWIntervalAccess<TDWMinuteSecondInterval> {
    static constexpr TDWIntervalLayout kLayout = {3,
                                                  ":.",
                                                  1,
                                                  true,
                                                  {TDWIntervalCodec::kMaxLeadingField, 59, UINT32_MAX},
                                                  SE_INVALID_MINUTE_SECOND_INTERVAL_VALUE,
                                                  false};
    static constexpr TDWIntervalShape kShape = {
        2, {60, 1}, true, SE_INVALID_MINUTE_SECOND_INTERVAL_VALUE, false};

    static void Load(const TDWMinuteSecondInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Minute;
        out_fields[1] = in_value.Second;
        out_fields[2] = in_value.Fraction;
    }

    static void Store(TDWMinuteSecondInterval& out_value, const uint32_t* in_fields) {
        out_value.Minute = in_fields[0];
        out_value.Second = in_fields[1];
        out_value.Fraction = in_fields[2];
    }
};

template <>
struct TDWIntervalAccess<TDWSecondInterval> {
    static constexpr TDWIntervalLayout kLayout = {2,
                                                  ".",
                                                  0,
                                                  true,
                                                  {TDWIntervalCodec::kMaxLeadingField, UINT32_MAX},
                                                  SE_INVALID_SECOND_INTERVAL_VALUE,
                                                  false};
    static constexpr TDWIntervalShape kShape = {1, {1}, true, SE_INVALID_SECOND_INTERVAL_VALUE, false};

    static void Load(const TDWSecondInterval& in_value, uint32_t* out_fields) {
        out_fields[0] = in_value.Second;
        out_fields[1] = in_value.Fraction;
    }

    static void Store(TDWSecondInterval& out_value, const uint32_t* in_fields) {
        out_value.Second = in_fields[0];
        out_value.Fraction = in_fields[1];
    }
};

}  // namespace Orvex::Support
