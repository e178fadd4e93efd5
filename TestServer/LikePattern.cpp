#include "TestServer/LikePattern.h"

#include <utility>

namespace Orvex::TestServer {

namespace {

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

LikePattern::LikePattern(std::string pattern)
    : m_pattern(std::move(pattern)), m_all(m_pattern.empty() || m_pattern == "*" || m_pattern == "%") {}

bool LikePattern::Matches(const std::string& name) const {
    return m_all || MatchFrom(0, 0, name);
}

// Greedy matching with one resume point: the last "%" seen. It never backtracks further, so a
// pattern of many "%" costs at most pattern length times name length.
bool LikePattern::MatchFrom(size_t p, size_t n, const std::string& name) const {
    const size_t none = std::string::npos;
    size_t resumeP = none;
    size_t resumeN = 0;
    while (n < name.size()) {
        if (p < m_pattern.size() && m_pattern[p] == '%') {
            resumeP = ++p;
            resumeN = n;
            continue;
        }
        if (p < m_pattern.size()) {
            const bool escaped = m_pattern[p] == '\\' && p + 1 < m_pattern.size();
            const char c = escaped ? m_pattern[p + 1] : m_pattern[p];
            if ((!escaped && c == '_') || Fold(c) == Fold(name[n])) {
                p += escaped ? 2 : 1;
                ++n;
                continue;
            }
        }
        if (resumeP == none) {
            return false;
        }
        p = resumeP;
        n = ++resumeN;
    }
    while (p < m_pattern.size() && m_pattern[p] == '%') {
        ++p;
    }
    return p == m_pattern.size();
}

}  // namespace Orvex::TestServer
