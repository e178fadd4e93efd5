// HiveInterval: the value of an interval literal, INTERVAL '1-2' YEAR TO MONTH or INTERVAL '1' DAY, as
// the months and microseconds it adds to a date or timestamp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Orvex::TestServer {

struct HiveInterval {
    int64_t months = 0;
    int64_t microseconds = 0;

    // The literal's quoted or bare value with its units: from is the first unit word (DAY, days, ...),
    // to the one after TO or empty. The value has one field per unit from `from` to `to` ("1 02:03:04"
    // for DAY TO SECOND, "1-2" for YEAR TO MONTH), a sign before them all, and a fraction on seconds
    // only. Nothing when the units or the value are not such a literal's.
    static std::optional<HiveInterval> Read(const std::string& value, const std::string& from,
                                            const std::string& to);

    // As a server writes the value of an interval column: "1-2" for years and months,
    // "1 02:03:04.000000000" for days to seconds.
    std::string Text() const;
};

}  // namespace Orvex::TestServer
