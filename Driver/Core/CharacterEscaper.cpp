#include "Driver/Core/CharacterEscaper.h"

namespace Orvex::SparkODBC {

void CharacterEscaper::SetReplacement(char character, const std::string& replacement) {
    m_replacements[character] = replacement.substr(0, 2);
}

void CharacterEscaper::Escape(const std::string& text, std::string& out) const {
    if (text.empty()) {
        return;
    }
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto found = m_replacements.find(c);
        if (found == m_replacements.end()) {
            escaped += c;
        } else {
            escaped += found->second;
        }
    }
    out.swap(escaped);
}

}  // namespace Orvex::SparkODBC
