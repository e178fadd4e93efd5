#include "TestServer/HiveDateArithmetic.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

#include "TestServer/CivilCalendar.h"

namespace Orvex::TestServer {

namespace {

constexpr int64_t kMicrosPerDay = 86400000000;

struct HiveCivilTime {
    int64_t year = 0;
    int64_t month = 1;
    int64_t day = 1;
    int64_t micros = 0;  // since midnight
    bool hasTime = false;
};

bool IsHiveLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int64_t HiveDaysInMonth(int64_t year, int64_t month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsHiveLeapYear(year) ? 29 : kDays[month - 1];
}

// Up to `most` digits at text[at]; false when there are none.
bool ReadHiveNumber(const std::string& text, size_t& at, size_t most, int64_t& value) {
    const size_t start = at;
    value = 0;
    while (at < text.size() && at - start < most && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at++] - '0');
    }
    return at > start;
}

// Spark's date and timestamp text; false when malformed.
bool ReadHiveCivilTime(std::string text, HiveCivilTime& out) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    size_t at = 0;
    if (!ReadHiveNumber(text, at, 4, out.year) || at != 4) {
        return false;
    }
    int64_t* const fields[] = {&out.month, &out.day};
    for (int64_t* field : fields) {
        if (at >= text.size() || text[at] != '-') {
            break;
        }
        ++at;
        if (!ReadHiveNumber(text, at, 2, *field)) {
            return false;
        }
    }
    if (out.month < 1 || out.month > 12 || out.day < 1 || out.day > HiveDaysInMonth(out.year, out.month)) {
        return false;
    }
    if (at < text.size() && (text[at] == ' ' || text[at] == 'T')) {
        ++at;
        int64_t hour = 0;
        int64_t minute = 0;
        int64_t second = 0;
        if (!ReadHiveNumber(text, at, 2, hour) || at >= text.size() || text[at++] != ':' ||
            !ReadHiveNumber(text, at, 2, minute)) {
            return false;
        }
        if (at < text.size() && text[at] == ':') {
            ++at;
            ReadHiveNumber(text, at, 2, second);
        }
        int64_t fraction = 0;
        if (at < text.size() && text[at] == '.') {
            int64_t scale = 100000;
            for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
                 ++at, scale /= 10) {
                fraction += (text[at] - '0') * scale;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) {
            return false;
        }
        out.micros = ((hour * 60 + minute) * 60 + second) * 1000000 + fraction;
        out.hasTime = true;
    }
    return at == text.size();
}

void HiveResultText(sqlite3_context* context, const std::string& text) {
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string HiveDateText(const HiveCivilTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(time.year),
                  static_cast<long long>(time.month), static_cast<long long>(time.day));
    return text;
}

void HiveDate(sqlite3_context* context, int, sqlite3_value** values) {
    HiveCivilTime time;
    const unsigned char* text = sqlite3_value_text(values[0]);
    if (sqlite3_value_type(values[0]) != SQLITE_TEXT || text == nullptr) {
        sqlite3_result_null(context);
        return;
    }
    // Spark reads the date alone and ignores whatever follows it.
    std::string date = reinterpret_cast<const char*>(text);
    const size_t first = date.find_first_not_of(' ');
    const size_t end = first == std::string::npos ? first : date.find_first_of(" T", first);
    if (!ReadHiveCivilTime(date.substr(0, end), time)) {
        sqlite3_result_null(context);
        return;
    }
    HiveResultText(context, HiveDateText(time));
}

void HiveAddInterval(sqlite3_context* context, int, sqlite3_value** values) {
    HiveCivilTime time;
    const unsigned char* text = sqlite3_value_text(values[0]);
    if (sqlite3_value_type(values[0]) != SQLITE_TEXT || text == nullptr ||
        !ReadHiveCivilTime(reinterpret_cast<const char*>(text), time)) {
        sqlite3_result_null(context);
        return;
    }
    const int64_t months = sqlite3_value_int64(values[1]);
    const int64_t micros = sqlite3_value_int64(values[2]);
    const int64_t monthIndex = time.year * 12 + (time.month - 1) + months;
    time.year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    time.month = monthIndex - time.year * 12 + 1;
    time.day = std::min(time.day, HiveDaysInMonth(time.year, time.month));
    const bool staysDate = !time.hasTime && micros % kMicrosPerDay == 0;
    int64_t total = time.micros + micros;
    int64_t days = CivilCalendar::DaysFromCivil(time.year, time.month, time.day) + total / kMicrosPerDay;
    total %= kMicrosPerDay;
    if (total < 0) {
        total += kMicrosPerDay;
        --days;
    }
    CivilCalendar::CivilFromDays(days, time.year, time.month, time.day);
    std::string result = HiveDateText(time);
    if (!staysDate) {
        const int64_t seconds = total / 1000000;
        char clock[48];
        std::snprintf(clock, sizeof clock, " %02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
        result += clock;
        if (total % 1000000 != 0) {
            std::snprintf(clock, sizeof clock, ".%06lld", static_cast<long long>(total % 1000000));
            std::string fraction = clock;
            fraction.erase(fraction.find_last_not_of('0') + 1);
            result += fraction;
        }
    }
    HiveResultText(context, result);
}

}  // namespace

void HiveDateArithmetic::Register(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(db, "hive_date", 1, flags, nullptr, HiveDate, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function(db, "hive_add_interval", 3, flags, nullptr, HiveAddInterval, nullptr,
                                nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot register the date functions");
    }
}

}  // namespace Orvex::TestServer
