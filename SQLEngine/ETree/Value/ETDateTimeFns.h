// ETDateTimeFns: the date and time scalar functions: the clock functions, the field extractors over a
// timestamp, and TIMESTAMPADD and TIMESTAMPDIFF.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ETDayCalculation.h"
#include "SQLEngine/ETree/Value/ETNullaryFn.h"
#include "SQLEngine/ETree/Value/ETStatementClock.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::SQLEngine {

using Support::TDWTimestamp;

namespace ETDateTime {

// The ISO 8601 week of the date, 1 to 53.
int32_t WeekIso(const TDWTimestamp& date);
// Weeks beginning on Sunday, week 1 holding 1 January: 1 to 54.
int32_t Week(const TDWTimestamp& date);

struct DayOfMonthOp {
    static constexpr const char16_t* kLogName = u"ETDayOfMonthFn";
    static int32_t Compute(const TDWTimestamp& t) { return t.Day; }
};
struct DayOfWeekOp {
    static constexpr const char16_t* kLogName = u"ETDayOfWeekFn";
    static int32_t Compute(const TDWTimestamp& t) { return ComputeDayOfWeek(t.Year, t.Month, t.Day) + 1; }
};
struct DayOfYearOp {
    static constexpr const char16_t* kLogName = u"ETDayOfYearFn";
    static int32_t Compute(const TDWTimestamp& t) { return ComputeDayOfYear(t.Year, t.Month, t.Day); }
};
struct HourOp {
    static constexpr const char16_t* kLogName = u"ETHourFn";
    static int32_t Compute(const TDWTimestamp& t) { return t.Hour; }
};
struct MinuteOp {
    static constexpr const char16_t* kLogName = u"ETMinuteFn";
    static int32_t Compute(const TDWTimestamp& t) { return t.Minute; }
};
struct MonthOp {
    static constexpr const char16_t* kLogName = u"ETMonthFn";
    static int32_t Compute(const TDWTimestamp& t) { return t.Month; }
};
struct QuarterOp {
    static constexpr const char16_t* kLogName = u"ETQuarterFn";
    static int32_t Compute(const TDWTimestamp& t) { return (t.Month + 2) / 3; }
};
struct SecondOp {
    static constexpr const char16_t* kLogName = u"ETSecondFn";
    static int32_t Compute(const TDWTimestamp& t) { return t.Second; }
};
struct WeekOp {
    static constexpr const char16_t* kLogName = u"ETWeekFn";
    static int32_t Compute(const TDWTimestamp& t) { return Week(t); }
};
struct WeekIsoOp {
    static constexpr const char16_t* kLogName = u"ETWeekIsoFn";
    static int32_t Compute(const TDWTimestamp& t) { return WeekIso(t); }
};
struct YearOp {
    static constexpr const char16_t* kLogName = u"ETYearFn";
    static int32_t Compute(const TDWTimestamp& t) { return t.Year; }
};

}  // namespace ETDateTime

using ETDayOfMonthFn = ETComputedFnT<ETDateTime::DayOfMonthOp, TDWTimestamp>;
using ETDayOfWeekFn = ETComputedFnT<ETDateTime::DayOfWeekOp, TDWTimestamp>;
using ETDayOfYearFn = ETComputedFnT<ETDateTime::DayOfYearOp, TDWTimestamp>;
using ETHourFn = ETComputedFnT<ETDateTime::HourOp, TDWTimestamp>;
using ETMinuteFn = ETComputedFnT<ETDateTime::MinuteOp, TDWTimestamp>;
using ETMonthFn = ETComputedFnT<ETDateTime::MonthOp, TDWTimestamp>;
using ETQuarterFn = ETComputedFnT<ETDateTime::QuarterOp, TDWTimestamp>;
using ETSecondFn = ETComputedFnT<ETDateTime::SecondOp, TDWTimestamp>;
using ETWeekFn = ETComputedFnT<ETDateTime::WeekOp, TDWTimestamp>;
using ETWeekIsoFn = ETComputedFnT<ETDateTime::WeekIsoOp, TDWTimestamp>;
using ETYearFn = ETComputedFnT<ETDateTime::YearOp, TDWTimestamp>;

// DAYNAME and MONTHNAME: English names from fixed tables, whatever locale the process runs in.
template <bool kDay>
class ETNameFnT final : public ETUnaryFnT<TDWTimestamp> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override {
        return Support::orvex_wstring(kDay ? u"ETDayNameFn" : u"ETMonthNameFn");
    }
    bool RetrieveData(ETDataRequest& request) override;
};
using ETDayNameFn = ETNameFnT<true>;
using ETMonthNameFn = ETNameFnT<false>;

// The clock functions take the execution's one reading at Open (the clock is borrowed from the data
// engine's context), so every row and every clock function of one execution sees one instant.
enum class ETClockField { Date, Time, Timestamp };

// kNow names the node NOW, which is CURRENT_TIMESTAMP under its own name.
template <ETClockField kField, bool kNow = false>
class ETClockFnT final : public ETNullaryFn {
public:
    explicit ETClockFnT(ETStatementClock& clock) : m_clock(clock) {}
    Support::orvex_wstring GetLogString() const override;
    void Open() override { m_reading = m_clock.Get(); }
    bool RetrieveData(ETDataRequest& request) override;

private:
    ETStatementClock& m_clock;
    ETClockReading m_reading;
};
using ETCurDateFn = ETClockFnT<ETClockField::Date>;
using ETCurTimeFn = ETClockFnT<ETClockField::Time>;
using ETCurTimestampFn = ETClockFnT<ETClockField::Timestamp>;
using ETNowFn = ETClockFnT<ETClockField::Timestamp, true>;

// CURRENT_TIME(p) and CURRENT_TIMESTAMP(p): the clock with its milliseconds, cut to p fractional
// digits (p clamped to 0..9).
template <ETClockField kField>
class ETPrecisionClockFnT final : public ETUnaryFnT<int32_t> {
public:
    ETPrecisionClockFnT(const ETArgumentTypes& types, Support::AutoPtr<ETValueList> arguments,
                        ETStatementClock& clock)
        : ETArgumentFnT<int32_t>(types, std::move(arguments)), m_clock(clock) {}
    Support::orvex_wstring GetLogString() const override;
    void Open() override {
        ETArgumentFnT::Open();
        m_reading = m_clock.Get();
    }
    bool RetrieveData(ETDataRequest& request) override;

private:
    ETStatementClock& m_clock;
    ETClockReading m_reading;
};
using ETCurrentTime1Fn = ETPrecisionClockFnT<ETClockField::Time>;
using ETCurTimestamp1Fn = ETPrecisionClockFnT<ETClockField::Timestamp>;

// TIMESTAMPADD(interval, n, ts): ts moved by n units, carrying into the larger fields. Overflow of the
// arithmetic raises ScalarFnRangeError, a year outside -4713..9999 ScalarFnYearRangeError.
class ETTimestampAddFn final : public ETTernaryFnT<ETCharArg, int64_t, TDWTimestamp> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

// TIMESTAMPDIFF(interval, ts1, ts2): ts2 - ts1 in whole units, truncated toward zero. A difference
// beyond 64 bits raises ScalarFnRangeError.
class ETTimestampDiffFn final : public ETTernaryFnT<ETCharArg, TDWTimestamp, TDWTimestamp> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

}  // namespace Orvex::SQLEngine
