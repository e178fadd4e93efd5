// LikePatternRegex: a LIKE pattern without an escape character, read as SQL reads it, as the Java regular
// expression that matches the same whole values.
#pragma once

#include <string>

namespace Orvex::SparkODBC {

class LikePatternRegex {
public:
    // a%b\_ => (?s)^a.*b\\.\z: anchored at both ends, as RLIKE matches anywhere in the value; "." takes
    // line ends too, as % and _ do.
    static std::string FromPattern(const std::string& pattern);

    LikePatternRegex() = delete;
};

}  // namespace Orvex::SparkODBC
