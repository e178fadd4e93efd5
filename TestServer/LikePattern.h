// LikePattern: the name patterns of the catalog calls: "%" any text, "_" one character, "\" escapes
// the next character; matched without regard to ASCII case, as Hive names are. An empty pattern
// or "*" matches everything.
#pragma once

#include <string>

namespace Orvex::TestServer {

class LikePattern {
public:
    explicit LikePattern(std::string pattern);

    bool Matches(const std::string& name) const;

private:
    bool MatchFrom(size_t p, size_t n, const std::string& name) const;

    std::string m_pattern;
    bool m_all;
};

}  // namespace Orvex::TestServer
