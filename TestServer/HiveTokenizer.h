// HiveTokenizer: splits HiveQL into the tokens the test server reads it by.
#pragma once

#include <string>
#include <vector>

namespace Orvex::TestServer {

enum class HiveTokenKind { Word, String, Quoted, Space, Other };

struct HiveToken {
    HiveTokenKind kind;
    std::string text;  // a String's decoded value; every other token's own characters
    size_t start;      // where it begins in the text
};

class HiveTokenizer {
public:
    // Words (letters, digits and "_", so 1.5 is three tokens), string literals in either quote with
    // Hive's escapes decoded, back-quoted names, runs of blank space, comments, and every other
    // character alone. An unterminated literal ends the list as one Other token holding the rest.
    static std::vector<HiveToken> Tokenize(const std::string& sql);

    // The word in any case; `word` is in lower case.
    static bool IsWord(const HiveToken& token, const char* word);
};

}  // namespace Orvex::TestServer
