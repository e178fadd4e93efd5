#include "TestServer/HiveFunctions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

#include "TestServer/CivilCalendar.h"
#include "TestServer/HiveDateArithmetic.h"
#include "TestServer/HiveLike.h"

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

// The fields of a date or timestamp text.
struct HiveDateTimeFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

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
    HiveDateTimeFields f;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &f.year, &f.month, &f.day, &f.hour, &f.minute,
                    &f.second) != 6 ||
        f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context, CivilCalendar::DaysFromCivil(f.year, f.month, f.day) * 86400 +
                                      f.hour * 3600 + f.minute * 60 + f.second);
}

bool HiveFunctionArgumentIsNull(int count, sqlite3_value** values) {
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL) {
            return true;
        }
    }
    return false;
}

// Most Hive functions give NULL when any argument is NULL; their bodies then read only values.
template <void (*body)(sqlite3_context*, int, sqlite3_value**)>
void HiveNullIfAnyNull(sqlite3_context* context, int count, sqlite3_value** values) {
    if (HiveFunctionArgumentIsNull(count, values)) {
        sqlite3_result_null(context);
        return;
    }
    body(context, count, values);
}

// decode(bytes, charset) for the two character sets the driver writes: ISO-8859-1 takes each byte as
// the code point of its value; UTF-8 bytes are the text already.
void HiveDecode(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(values[0]));
    const int length = sqlite3_value_bytes(values[0]);
    const std::string charset = HiveFunctionText(values[1]);
    std::string text;
    if (charset == "UTF-8") {
        text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    } else if (charset == "ISO-8859-1") {
        for (int i = 0; i < length; ++i) {
            if (bytes[i] < 0x80) {
                text += static_cast<char>(bytes[i]);
            } else {
                text += static_cast<char>(0xC0 | (bytes[i] >> 6));
                text += static_cast<char>(0x80 | (bytes[i] & 0x3F));
            }
        }
    } else {
        sqlite3_result_error(context, ("unsupported character set " + charset).c_str(), -1);
        return;
    }
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Hive reads the first byte of the UTF-8 text as a signed number.
void HiveAscii(sqlite3_context* context, int, sqlite3_value** values) {
    const std::string text = HiveFunctionText(values[0]);
    sqlite3_result_int(context, text.empty() ? 0 : static_cast<signed char>(text[0]));
}

// ASCII letters only, as this server's upper and lower fold them.
template <bool toUpper>
void HiveFoldCase(sqlite3_context* context, int, sqlite3_value** values) {
    std::string text = HiveFunctionText(values[0]);
    for (char& c : text) {
        if (toUpper && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!toUpper && c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of the character at index (counted from 0), or npos past the end.
size_t HiveCharacterOffset(const std::string& text, int64_t index) {
    size_t offset = 0;
    for (int64_t i = 0; i < index; ++i) {
        if (offset >= text.size()) {
            return std::string::npos;
        }
        ++offset;
        while (offset < text.size() && IsUtf8Continuation(text[offset])) {
            ++offset;
        }
    }
    return offset;
}

int64_t HiveCharacterCount(const std::string& text, size_t bytes) {
    int64_t count = 0;
    for (size_t i = 0; i < bytes && i < text.size(); ++i) {
        count += IsUtf8Continuation(text[i]) ? 0 : 1;
    }
    return count;
}

// locate(substr, str[, pos]): the 1-based character position of substr in str from pos on; 0 when it is
// absent or pos is below 1 or past the end.
void HiveLocate(sqlite3_context* context, int count, sqlite3_value** values) {
    const std::string needle = HiveFunctionText(values[0]);
    const std::string haystack = HiveFunctionText(values[1]);
    const int64_t start = count == 3 ? sqlite3_value_int64(values[2]) : 1;
    const size_t from = start < 1 ? std::string::npos : HiveCharacterOffset(haystack, start - 1);
    const size_t found = from == std::string::npos ? std::string::npos : haystack.find(needle, from);
    sqlite3_result_int64(context, found == std::string::npos ? 0 : HiveCharacterCount(haystack, found) + 1);
}

// repeat(str, n) and space(n): nothing for a count below 1; a result above SQLite's length limit is
// refused rather than built.
void HiveRepeatText(sqlite3_context* context, const std::string& unit, int64_t times) {
    const int64_t limit = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1);
    if (times > 0 && !unit.empty() && times > limit / static_cast<int64_t>(unit.size())) {
        sqlite3_result_error_toobig(context);
        return;
    }
    std::string result;
    for (int64_t i = 0; i < times; ++i) {
        result += unit;
    }
    sqlite3_result_text(context, result.data(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

void HiveRepeat(sqlite3_context* context, int, sqlite3_value** values) {
    HiveRepeatText(context, HiveFunctionText(values[0]), sqlite3_value_int64(values[1]));
}

void HiveSpace(sqlite3_context* context, int, sqlite3_value** values) {
    HiveRepeatText(context, " ", sqlite3_value_int64(values[0]));
}

// Hive reads "yyyy-MM-dd" from the front of a date or timestamp text, and the time from
// "yyyy-MM-dd HH:mm:ss" or a bare "HH:mm:ss".
bool ReadHiveDate(const std::string& text, HiveDateTimeFields& out) {
    char dash1 = 0;
    char dash2 = 0;
    return std::sscanf(text.c_str(), "%4d%c%2d%c%2d", &out.year, &dash1, &out.month, &dash2, &out.day) == 5 &&
           dash1 == '-' && dash2 == '-' && out.month >= 1 && out.month <= 12 && out.day >= 1 && out.day <= 31;
}

bool ReadHiveTime(const std::string& text, HiveDateTimeFields& out) {
    HiveDateTimeFields date;
    const char* time = text.c_str();
    if (ReadHiveDate(text, date)) {
        const size_t space = text.find(' ');
        if (space == std::string::npos) {
            return false;
        }
        time += space + 1;
    }
    char colon1 = 0;
    char colon2 = 0;
    return std::sscanf(time, "%2d%c%2d%c%2d", &out.hour, &colon1, &out.minute, &colon2, &out.second) == 5 &&
           colon1 == ':' && colon2 == ':' && out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

template <int HiveDateTimeFields::*field, bool fromTime>
void HiveDateTimeField(sqlite3_context* context, int, sqlite3_value** values) {
    HiveDateTimeFields fields;
    if (!(fromTime ? ReadHiveTime : ReadHiveDate)(HiveFunctionText(values[0]), fields)) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, fields.*field);
}

// Hive's one-argument log is the natural logarithm, SQLite's the decimal one; no value below or at 0.
void HiveNaturalLog(sqlite3_context* context, int, sqlite3_value** values) {
    const double x = sqlite3_value_double(values[0]);
    if (!(x > 0)) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, std::log(x));
}

// CAST(x AS BOOLEAN) as Hive reads it: any number but 0, any text or bytes but the empty ones.
void HiveBoolean(sqlite3_context* context, int, sqlite3_value** values) {
    switch (sqlite3_value_type(values[0])) {
    case SQLITE_INTEGER:
        sqlite3_result_int(context, sqlite3_value_int64(values[0]) != 0);
        return;
    case SQLITE_FLOAT:
        sqlite3_result_int(context, sqlite3_value_double(values[0]) != 0);
        return;
    default:
        sqlite3_result_int(context, sqlite3_value_bytes(values[0]) != 0);
        return;
    }
}

// CAST(x AS DOUBLE) as Spark reads text: a number, or NaN or an infinity in any case ("inf" too), after
// blank space is trimmed; any other text is NULL, where SQLite would read 0. SQLite holds no NaN (a NaN
// result becomes NULL), so NaN comes back as the text 'NaN', which the readers of a DOUBLE column read
// as the value.
void HiveDouble(sqlite3_context* context, int, sqlite3_value** values) {
    switch (sqlite3_value_type(values[0])) {
    case SQLITE_INTEGER:
        sqlite3_result_double(context, static_cast<double>(sqlite3_value_int64(values[0])));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(values[0]));
        return;
    default:
        break;
    }
    const std::string text = HiveFunctionText(values[0]);
    size_t begin = text.find_first_not_of(" \t\n\r\f\v");
    const size_t end = text.find_last_not_of(" \t\n\r\f\v") + 1;
    if (begin == std::string::npos) {
        sqlite3_result_null(context);
        return;
    }
    const bool negative = text[begin] == '-';
    if ((text[begin] == '+' || negative) && begin + 1 < end && text[begin + 1] != '+' &&
        text[begin + 1] != '-') {
        ++begin;
    }
    std::string word = text.substr(begin, end - begin);
    for (char& c : word) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (word == "nan") {
        sqlite3_result_text(context, "NaN", 3, SQLITE_STATIC);
        return;
    }
    if (word == "inf" || word == "infinity") {
        sqlite3_result_double(context, negative ? -HUGE_VAL : HUGE_VAL);
        return;
    }
    double value = 0.0;
    const char* first = text.data() + begin;
    const std::from_chars_result read = std::from_chars(first, text.data() + end, value);
    const bool digitsOnly = word.find_first_of("ni") == std::string::npos;
    if (read.ptr != text.data() + end || !digitsOnly ||
        (read.ec != std::errc() && read.ec != std::errc::result_out_of_range)) {
        sqlite3_result_null(context);
        return;
    }
    if (read.ec == std::errc::result_out_of_range) {
        // Too large is an infinity and too small a zero, as Java reads them.
        const size_t exponent = word.find('e');
        const bool large = exponent == std::string::npos || word[exponent + 1] != '-';
        value = large ? HUGE_VAL : 0.0;
    }
    sqlite3_result_double(context, negative ? -value : value);
}

// java.util.Random's generator, which Hive seeds once per query with rand's argument.
constexpr uint64_t kHiveRandomMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kHiveRandomMask = (uint64_t{1} << 48) - 1;

double NextHiveRandom(uint64_t& state) {
    auto next = [&state](int bits) {
        state = (state * kHiveRandomMultiplier + 0xB) & kHiveRandomMask;
        return static_cast<int64_t>(state >> (48 - bits));
    };
    const int64_t high = next(26);
    const int64_t low = next(27);
    return static_cast<double>((high << 27) + low) * 0x1.0p-53;
}

// rand() in [0, 1); rand(seed) draws the seeded sequence, a value a row, while SQLite keeps the state
// for a constant seed (as Hive's is).
void HiveRand(sqlite3_context* context, int count, sqlite3_value** values) {
    if (count == 0) {
        uint64_t bits = 0;
        sqlite3_randomness(sizeof bits, &bits);
        sqlite3_result_double(context, static_cast<double>(bits >> 11) * 0x1.0p-53);
        return;
    }
    auto* state = static_cast<uint64_t*>(sqlite3_get_auxdata(context, 0));
    uint64_t firstRow = 0;
    if (state == nullptr) {
        firstRow =
            (static_cast<uint64_t>(sqlite3_value_int64(values[0])) ^ kHiveRandomMultiplier) & kHiveRandomMask;
        sqlite3_result_double(context, NextHiveRandom(firstRow));
        sqlite3_set_auxdata(context, 0, new uint64_t(firstRow),
                            [](void* kept) { delete static_cast<uint64_t*>(kept); });
        return;
    }
    sqlite3_result_double(context, NextHiveRandom(*state));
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
    {"decode", 2, HiveNullIfAnyNull<HiveDecode>},
    {"from_utc_timestamp", 2, HiveFromUtcTimestamp},
    {"unix_timestamp", 0, HiveUnixTimestamp},
    {"unix_timestamp", 1, HiveUnixTimestamp},
    {"ascii", 1, HiveNullIfAnyNull<HiveAscii>},
    {"ucase", 1, HiveNullIfAnyNull<HiveFoldCase<true>>},
    {"lcase", 1, HiveNullIfAnyNull<HiveFoldCase<false>>},
    {"locate", 2, HiveNullIfAnyNull<HiveLocate>},
    {"locate", 3, HiveNullIfAnyNull<HiveLocate>},
    {"repeat", 2, HiveNullIfAnyNull<HiveRepeat>},
    {"space", 1, HiveNullIfAnyNull<HiveSpace>},
    {"year", 1, HiveNullIfAnyNull<HiveDateTimeField<&HiveDateTimeFields::year, false>>},
    {"month", 1, HiveNullIfAnyNull<HiveDateTimeField<&HiveDateTimeFields::month, false>>},
    {"day", 1, HiveNullIfAnyNull<HiveDateTimeField<&HiveDateTimeFields::day, false>>},
    {"dayofmonth", 1, HiveNullIfAnyNull<HiveDateTimeField<&HiveDateTimeFields::day, false>>},
    {"hour", 1, HiveNullIfAnyNull<HiveDateTimeField<&HiveDateTimeFields::hour, true>>},
    {"minute", 1, HiveNullIfAnyNull<HiveDateTimeField<&HiveDateTimeFields::minute, true>>},
    {"second", 1, HiveNullIfAnyNull<HiveDateTimeField<&HiveDateTimeFields::second, true>>},
    {"log", 1, HiveNullIfAnyNull<HiveNaturalLog>},
    {"hive_boolean", 1, HiveNullIfAnyNull<HiveBoolean>},
    {"hive_double", 1, HiveNullIfAnyNull<HiveDouble>},
    {"rand", 0, HiveRand},
    {"rand", 1, HiveRand},
};
static_assert(sizeof(kHiveFunctions) / sizeof(kHiveFunctions[0]) == 26);

}  // namespace

void HiveFunctions::Register(sqlite3* db) {
    for (const HiveFunctionEntry& entry : kHiveFunctions) {
        const bool deterministic = entry.argumentCount != 0 && entry.function != HiveRand;
        const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function(db, entry.name, entry.argumentCount, flags, nullptr, entry.function,
                                    nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("cannot register the function ") + entry.name);
        }
    }
    HiveDateArithmetic::Register(db);
    HiveLike::Register(db);
}

}  // namespace Orvex::TestServer
