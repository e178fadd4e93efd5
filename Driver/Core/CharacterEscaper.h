// CharacterEscaper: copies text with chosen characters replaced, through a table its user builds.
#pragma once

#include <map>
#include <string>

namespace Orvex::SparkODBC {

class CharacterEscaper {
public:
    // Only the first two characters of a replacement count: ['\'' -> "\\'"] turns it's into it\'s.
    void SetReplacement(char character, const std::string& replacement);

    // An empty text leaves out untouched.
    void Escape(const std::string& text, std::string& out) const;

private:
    std::map<char, std::string> m_replacements;
};

}  // namespace Orvex::SparkODBC
