#include "Differential/DifferentialValues.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <string>

#include "Differential/DifferentialRandom.h"

namespace Orvex::Differential {

namespace {

constexpr int kValuesNullEvery = 5;

std::string ValuesDouble(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The extremes of a column's type, in order.
std::vector<std::string> ValuesExtremes(const ColumnType& type) {
    switch (type.kind) {
    case ColumnKind::Integer:
        if (type.sqlType == SQL_BIGINT) {
            return {std::to_string(INT64_MIN), std::to_string(INT64_MAX), "0", "-1"};
        }
        if (type.sqlType == SQL_SMALLINT) {
            return {"-32768", "32767", "0"};
        }
        return {std::to_string(INT32_MIN), std::to_string(INT32_MAX), "0", "-1"};
    case ColumnKind::Real:
        if (type.sqlType == SQL_REAL) {
            return {ValuesDouble(FLT_MAX), ValuesDouble(-FLT_MAX), ValuesDouble(FLT_MIN), "0"};
        }
        return {ValuesDouble(DBL_MAX), ValuesDouble(-DBL_MAX), ValuesDouble(DBL_MIN), "0",
                ValuesDouble(1e-300)};
    case ColumnKind::Decimal: {
        const uint32_t whole = type.length > static_cast<uint32_t>(type.scale) ? type.length - type.scale : 1;
        std::string largest = std::string(whole, '9');
        if (type.scale > 0) {
            largest += "." + std::string(static_cast<size_t>(type.scale), '9');
        }
        std::string smallest = "0";
        if (type.scale > 0) {
            smallest = "0." + std::string(static_cast<size_t>(type.scale) - 1, '0') + "1";
        }
        return {largest, "-" + largest, smallest, "0"};
    }
    case ColumnKind::Char:
    case ColumnKind::Text: {
        std::string full;
        for (uint32_t i = 0; i < type.length; ++i) {
            full += static_cast<char>('a' + i % 26);
        }
        std::vector<std::string> texts{"", full};
        if (type.length >= 6) {
            texts.push_back("a\tb\nc\\");
        }
        return texts;
    }
    case ColumnKind::Date:
        return {"0001-01-01", "9999-12-31", "2000-02-29", "1970-01-01"};
    case ColumnKind::Exact:
    case ColumnKind::Other:
        break;
    }
    return {};
}

std::string ValuesRandom(const ColumnType& type, DifferentialRandom& random) {
    switch (type.kind) {
    case ColumnKind::Integer: {
        const int64_t bound = type.sqlType == SQL_BIGINT     ? INT64_MAX
                              : type.sqlType == SQL_SMALLINT ? 32767
                                                             : INT32_MAX;
        return std::to_string(random.Between(-bound, bound));
    }
    case ColumnKind::Real: {
        const double value = -1e6 + 2e6 * random.Unit();
        return ValuesDouble(type.sqlType == SQL_REAL ? static_cast<double>(static_cast<float>(value))
                                                     : value);
    }
    case ColumnKind::Decimal: {
        const uint32_t digits = std::min<uint32_t>(type.length, 15);
        std::string text = random.Below(2) == 0 ? "-" : "";
        std::string all;
        for (uint32_t i = 0; i < digits; ++i) {
            all += static_cast<char>('0' + random.Below(10));
        }
        const size_t whole = all.size() - static_cast<size_t>(type.scale);
        text += whole == 0 ? "0" : all.substr(0, whole);
        if (type.scale > 0) {
            text += "." + all.substr(whole);
        }
        return text;
    }
    case ColumnKind::Char:
    case ColumnKind::Text: {
        const uint32_t length = static_cast<uint32_t>(random.Below(type.length + 1));
        std::string text;
        for (uint32_t i = 0; i < length; ++i) {
            text += static_cast<char>(random.Between(' ', '~'));
        }
        // A fixed-length column pads with blanks, so a value's own trailing blanks could not be told apart.
        if (type.kind == ColumnKind::Char) {
            text.erase(text.find_last_not_of(' ') + 1);
        }
        return text;
    }
    case ColumnKind::Date: {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(random.Between(1, 9999)),
                      static_cast<int>(random.Between(1, 12)), static_cast<int>(random.Between(1, 28)));
        return text;
    }
    case ColumnKind::Exact:
    case ColumnKind::Other:
        break;
    }
    return std::string();
}

}  // namespace

std::vector<Row> GenerateRows(const std::vector<ColumnType>& columns, int count, uint64_t seed) {
    DifferentialRandom random(seed);
    std::vector<std::vector<std::string>> extremes;
    for (const ColumnType& column : columns) {
        extremes.push_back(ValuesExtremes(column));
    }
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        Row& row = rows.emplace_back();
        for (size_t c = 0; c < columns.size(); ++c) {
            const size_t index = static_cast<size_t>(i);
            if (index < extremes[c].size()) {
                row.push_back(extremes[c][index]);
            } else if ((index - extremes[c].size()) % kValuesNullEvery == 0) {
                row.push_back(std::nullopt);
            } else {
                row.push_back(ValuesRandom(columns[c], random));
            }
        }
    }
    return rows;
}

}  // namespace Orvex::Differential
