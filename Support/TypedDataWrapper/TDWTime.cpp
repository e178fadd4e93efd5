// TDWTime: time validity, text, difference and order.
#include "Support/TypedDataWrapper/TDWTime.h"

#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {
namespace {

constexpr uint32_t kTDWTimePowersOfTen[] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int64_t kNanosecondsPerSecond = 1000000000;

[[noreturn]] void TDWTimeThrow(SupportErrorCode in_code, const char* in_text, size_t in_length) {
    throw SupportException(SupportError(in_code),
                           std::vector<orvex_wstring>{in_text ? orvex_wstring(std::string(in_text, in_length))
                                                              : orvex_wstring()});
}

int64_t Nanoseconds(const TDWTime& in_time) {
    return ((static_cast<int64_t>(in_time.Hour) * 60 + in_time.Minute) * 60 + in_time.Second) *
               kNanosecondsPerSecond +
           in_time.Fraction;
}

}  // namespace

TDWTime::TDWTime(uint16_t in_hour, uint16_t in_minute, uint16_t in_second, uint32_t in_fraction)
    : Hour(in_hour), Minute(in_minute), Second(in_second), Fraction(in_fraction) {
    if (!IsValid()) {
        throw SupportException(SupportError(SE_INVALID_DATETIME_VALUE));
    }
}

TDWTime::TDWTime(const char* in_text, bool in_throwOnError)
    : TDWTime(in_text, in_text ? std::strlen(in_text) : 0, in_throwOnError) {}

TDWTime::TDWTime(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
    if (in_throwOnError && !IsValid()) {
        TDWTimeThrow(SE_INVALID_TIME_VALUE, in_text, in_length);
    }
}

TDWTime::TDWTime(const std::string& in_text, bool in_throwOnError)
    : TDWTime(in_text.data(), in_text.size(), in_throwOnError) {}

TDWTime::TDWTime(const orvex_wstring& in_text, bool in_throwOnError)
    : TDWTime(in_text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding()), in_throwOnError) {}

TDWTime::ClockError TDWTime::ReadClock(const char* in_text, size_t in_length, uint16_t& out_hour,
                                       uint16_t& out_minute, uint16_t& out_second, uint32_t& out_fraction) {
    if (in_length < 8 || in_length > 18) {
        return ClockError::kFormat;
    }
    if (in_text[2] != ':' || in_text[5] != ':') {
        return ClockError::kFormat;
    }
    // The field scanner would take a '+' as a sign; a clock field never has one.
    if (in_text[0] == '+' || in_text[3] == '+' || in_text[6] == '+') {
        return ClockError::kValue;
    }
    try {
        out_hour = NumberConverter::ConvertCharsWithLengthToUInt16(in_text, 2, true);
        out_minute = NumberConverter::ConvertCharsWithLengthToUInt16(in_text + 3, 2, true);
        out_second = NumberConverter::ConvertCharsWithLengthToUInt16(in_text + 6, 2, true);
    } catch (const ErrorException&) {
        return ClockError::kValue;
    }
    if (in_length == 8) {
        out_fraction = 0;
        return ClockError::kNone;
    }
    // A point with no digits after it ("12:30:45.") is a fraction of zero.
    const size_t digits = in_length - 9;
    if (in_text[8] != '.') {
        return ClockError::kValue;
    }
    uint32_t value = 0;
    for (size_t i = 9; i < in_length; ++i) {
        if (in_text[i] < '0' || in_text[i] > '9') {
            return ClockError::kValue;
        }
        value = value * 10 + static_cast<uint32_t>(in_text[i] - '0');
    }
    // '.5' means half a second: the digits are scaled to nanoseconds.
    out_fraction = value * kTDWTimePowersOfTen[9 - digits];
    return ClockError::kNone;
}

void TDWTime::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint32_t fraction = 0;
    const ClockError error =
        in_text ? ReadClock(in_text, in_length, hour, minute, second, fraction) : ClockError::kFormat;
    if (error == ClockError::kNone) {
        Hour = hour;
        Minute = minute;
        Second = second;
        Fraction = fraction;
        return;
    }
    if (in_throwOnError) {
        TDWTimeThrow(error == ClockError::kFormat ? SE_INVALID_TIME_FORMAT : SE_INVALID_TIME_VALUE, in_text,
                     in_length);
    }
    SetInvalid();
}

void TDWTime::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::strlen(in_text) : 0, in_throwOnError);
}

void TDWTime::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWTime::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    if (in_text.IsNull()) {
        return Parse(nullptr, 0, in_throwOnError);
    }
    Parse(in_text.GetAsEncodedString(ENC_UTF8), in_throwOnError);
}

bool TDWTime::IsValidTime(uint16_t in_hour, uint16_t in_minute, uint16_t in_second, uint32_t in_fraction) {
    return in_hour <= 23 && in_minute <= 59 && in_second <= 61 && in_fraction <= 999999999;
}

bool TDWTime::IsValid() const {
    return IsValidTime(Hour, Minute, Second, Fraction);
}

void TDWTime::AppendClock(std::string& io_text, uint16_t in_hour, uint16_t in_minute, uint16_t in_second,
                          uint32_t in_fraction, uint16_t in_fractionDigits) {
    char text[48];
    int length = std::snprintf(text, sizeof(text), "%02u:%02u:%02u", static_cast<unsigned>(in_hour),
                               static_cast<unsigned>(in_minute), static_cast<unsigned>(in_second));
    io_text.append(text, static_cast<size_t>(length));
    if (in_fractionDigits > 0 && in_fraction != 0) {
        const uint16_t digits = in_fractionDigits > 9 ? 9 : in_fractionDigits;
        length = std::snprintf(text, sizeof(text), "%09u", static_cast<unsigned>(in_fraction));
        io_text += '.';
        io_text.append(text, digits < length ? digits : static_cast<size_t>(length));
    }
}

std::string TDWTime::ToString(uint16_t in_fractionDigits) const {
    std::string text;
    AppendClock(text, Hour, Minute, Second, Fraction, in_fractionDigits);
    return text;
}

TDWHourSecondInterval TDWTime::operator-(const TDWTime& in_other) const {
    const int64_t difference = Nanoseconds(*this) - Nanoseconds(in_other);
    const uint64_t magnitude = static_cast<uint64_t>(difference < 0 ? -difference : difference);
    const uint64_t seconds = magnitude / kNanosecondsPerSecond;
    TDWHourSecondInterval result;
    result.Hour = static_cast<uint32_t>(seconds / 3600);
    result.Minute = static_cast<uint32_t>((seconds % 3600) / 60);
    result.Second = static_cast<uint32_t>(seconds % 60);
    result.Fraction = static_cast<uint32_t>(magnitude % kNanosecondsPerSecond);
    result.IsNegative = difference < 0;
    return result;
}

bool TDWTime::operator==(const TDWTime& in_other) const {
    return Hour == in_other.Hour && Minute == in_other.Minute && Second == in_other.Second &&
           Fraction == in_other.Fraction;
}

bool TDWTime::operator!=(const TDWTime& in_other) const {
    return !(*this == in_other);
}

bool TDWTime::operator<(const TDWTime& in_other) const {
    return std::tie(Hour, Minute, Second, Fraction) <
           std::tie(in_other.Hour, in_other.Minute, in_other.Second, in_other.Fraction);
}

bool TDWTime::operator<=(const TDWTime& in_other) const {
    return !(in_other < *this);
}

bool TDWTime::operator>(const TDWTime& in_other) const {
    return in_other < *this;
}

bool TDWTime::operator>=(const TDWTime& in_other) const {
    return !(*this < in_other);
}

void TDWTime::SetInvalid() {
    Hour = 65535;
    Minute = 65535;
    Second = 65535;
    Fraction = 4294967295u;
}

}  // namespace Orvex::Support
