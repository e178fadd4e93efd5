#include "TestServer/HiveInterval.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace Orvex::TestServer {

namespace {

struct HiveIntervalUnit {
    const char* name;
    bool yearMonth;
    int64_t size;  // months or microseconds
};

constexpr std::array<HiveIntervalUnit, 6> kHiveIntervalUnits{{
    {"year", true, 12},
    {"month", true, 1},
    {"day", false, 86400000000},
    {"hour", false, 3600000000},
    {"minute", false, 60000000},
    {"second", false, 1000000},
}};

// The unit's index in kHiveIntervalUnits, singular or plural, any case; -1 when it is none.
int HiveIntervalUnitIndex(const std::string& word) {
    std::string lower;
    for (const char c : word) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower.size() > 1 && lower.back() == 's') {
        lower.pop_back();
    }
    for (size_t i = 0; i < kHiveIntervalUnits.size(); ++i) {
        if (lower == kHiveIntervalUnits[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The digits of one field, with a fraction of six digits at most where allowed; false when malformed.
bool ReadHiveIntervalField(const std::string& text, size_t& at, bool fraction, int64_t& whole,
                           int64_t& micros) {
    const size_t start = at;
    whole = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        whole = whole * 10 + (text[at++] - '0');
        if (whole > 1000000000) {
            return false;
        }
    }
    micros = 0;
    if (fraction && at < text.size() && text[at] == '.') {
        int64_t scale = 100000;
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
             ++at, scale /= 10) {
            micros += (text[at] - '0') * scale;
        }
    }
    return at > start;
}

}  // namespace

std::optional<HiveInterval> HiveInterval::Read(const std::string& value, const std::string& from,
                                               const std::string& to) {
    const int first = HiveIntervalUnitIndex(from);
    const int last = to.empty() ? first : HiveIntervalUnitIndex(to);
    if (first < 0 || last < first ||
        kHiveIntervalUnits[first].yearMonth != kHiveIntervalUnits[last].yearMonth) {
        return std::nullopt;
    }
    size_t at = 0;
    while (at < value.size() && value[at] == ' ') {
        ++at;
    }
    int64_t sign = 1;
    if (at < value.size() && (value[at] == '-' || value[at] == '+')) {
        sign = value[at++] == '-' ? -1 : 1;
    }
    HiveInterval interval;
    for (int unit = first; unit <= last; ++unit) {
        if (unit > first) {
            const char separator = unit == 1 ? '-' : unit == 3 ? ' ' : ':';
            if (at >= value.size() || value[at++] != separator) {
                return std::nullopt;
            }
        }
        int64_t whole = 0;
        int64_t micros = 0;
        const HiveIntervalUnit& u = kHiveIntervalUnits[static_cast<size_t>(unit)];
        if (!ReadHiveIntervalField(value, at, unit == last && u.size == 1000000, whole, micros)) {
            return std::nullopt;
        }
        (u.yearMonth ? interval.months : interval.microseconds) += whole * u.size + micros;
    }
    while (at < value.size() && value[at] == ' ') {
        ++at;
    }
    if (at != value.size()) {
        return std::nullopt;
    }
    interval.months *= sign;
    interval.microseconds *= sign;
    return interval;
}

std::string HiveInterval::Text() const {
    char text[64];
    if (microseconds == 0 && months != 0) {
        const int64_t size = months < 0 ? -months : months;
        std::snprintf(text, sizeof text, "%s%lld-%lld", months < 0 ? "-" : "",
                      static_cast<long long>(size / 12), static_cast<long long>(size % 12));
        return text;
    }
    const int64_t size = microseconds < 0 ? -microseconds : microseconds;
    const int64_t seconds = size / 1000000;
    std::snprintf(text, sizeof text, "%s%lld %02lld:%02lld:%02lld.%06lld000", microseconds < 0 ? "-" : "",
                  static_cast<long long>(seconds / 86400), static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(size % 1000000));
    return text;
}

}  // namespace Orvex::TestServer
