#include "TestServer/HiveFunctions.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

namespace Orvex::TestServer {

namespace {

std::string HiveFunctionText(sqlite3_value* value) {
    const unsigned char* text = sqlite3_value_text(value);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), sqlite3_value_bytes(value))
                           : std::string();
}

void HiveConcat(sqlite3_context* context, int count, sqlite3_value** values) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        result += HiveFunctionText(values[i]);
    }
    sqlite3_result_text(context, result.data(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

int HiveHexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Hive reads an odd count of digits as if a leading 0 stood before them; any other character gives NULL.
void HiveUnhex(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    std::string digits = HiveFunctionText(values[0]);
    if (digits.size() % 2 != 0) {
        digits.insert(digits.begin(), '0');
    }
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HiveHexDigit(digits[i]);
        const int low = HiveHexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            sqlite3_result_null(context);
            return;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    sqlite3_result_blob(context, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void HiveHex(sqlite3_context* context, int, sqlite3_value** values) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string result;
    switch (sqlite3_value_type(values[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER: {
        uint64_t number = static_cast<uint64_t>(sqlite3_value_int64(values[0]));
        do {
            result.insert(result.begin(), kDigits[number % 16]);
            number /= 16;
        } while (number != 0);
        break;
    }
    default: {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(values[0]));
        const int length = sqlite3_value_bytes(values[0]);
        for (int i = 0; i < length; ++i) {
            result += kDigits[bytes[i] >> 4];
            result += kDigits[bytes[i] & 15];
        }
        break;
    }
    }
    sqlite3_result_text(context, result.data(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

bool IsHiveZeroOffsetZone(const std::string& zone) {
    return zone == "UTC" || zone == "GMT" || zone == "UTC+00:00" || zone == "UTC-00:00" ||
           zone == "GMT+00:00" || zone == "Z";
}

void HiveFromUtcTimestamp(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (!IsHiveZeroOffsetZone(HiveFunctionText(values[1]))) {
        sqlite3_result_error(context, "from_utc_timestamp: the test server knows only zero-offset zones", -1);
        return;
    }
    const std::string text = HiveFunctionText(values[0]);
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t HiveDaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Hive's default pattern "yyyy-MM-dd HH:mm:ss"; text it cannot read gives NULL, as on Hive.
void HiveUnixTimestamp(sqlite3_context* context, int count, sqlite3_value** values) {
    if (count == 0) {
        sqlite3_result_int64(context, static_cast<int64_t>(std::time(nullptr)));
        return;
    }
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string text = HiveFunctionText(values[0]);
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6 ||
        month < 1 || month > 12 || day < 1 || day > 31) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context,
                         HiveDaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second);
}

struct HiveFunctionEntry {
    const char* name;
    int argumentCount;  // -1: any
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

constexpr HiveFunctionEntry kHiveFunctions[] = {
    {"concat", -1, HiveConcat},
    {"unhex", 1, HiveUnhex},
    {"hex", 1, HiveHex},
    {"from_utc_timestamp", 2, HiveFromUtcTimestamp},
    {"unix_timestamp", 0, HiveUnixTimestamp},
    {"unix_timestamp", 1, HiveUnixTimestamp},
};
static_assert(sizeof(kHiveFunctions) / sizeof(kHiveFunctions[0]) == 6);

}  // namespace

void HiveFunctions::Register(sqlite3* db) {
    for (const HiveFunctionEntry& entry : kHiveFunctions) {
        const int flags = SQLITE_UTF8 | (entry.argumentCount == 0 ? 0 : SQLITE_DETERMINISTIC);
        if (sqlite3_create_function(db, entry.name, entry.argumentCount, flags, nullptr, entry.function,
                                    nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("cannot register the function ") + entry.name);
        }
    }
}

}  // namespace Orvex::TestServer
