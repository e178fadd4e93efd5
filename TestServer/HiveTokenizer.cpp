#include "TestServer/HiveTokenizer.h"

#include <cctype>

namespace Orvex::TestServer {

namespace {

bool IsHiveWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Hive's escapes inside a string literal; \% and \_ keep their backslash for LIKE patterns.
void AppendHiveUnescaped(char letter, std::string& value) {
    switch (letter) {
    case '0':
        value += '\0';
        break;
    case 'b':
        value += '\b';
        break;
    case 'n':
        value += '\n';
        break;
    case 'r':
        value += '\r';
        break;
    case 't':
        value += '\t';
        break;
    case 'Z':
        value += '\x1a';
        break;
    case '%':
    case '_':
        value += '\\';
        value += letter;
        break;
    default:
        value += letter;
        break;
    }
}

// Hive reads a backslash and three octal digits, the first 0 or 1, as one byte before any shorter
// escape, so \012 is a line feed while \0 alone is NUL.
bool IsHiveOctalEscape(const std::string& sql, size_t backslash) {
    auto octal = [&sql](size_t at, char highest) {
        return at < sql.size() && sql[at] >= '0' && sql[at] <= highest;
    };
    return octal(backslash + 1, '1') && octal(backslash + 2, '7') && octal(backslash + 3, '7');
}

// Reads a literal opened by the quote at position; false (position untouched) when it never closes.
bool ReadHiveString(const std::string& sql, size_t& position, std::string& value) {
    const char quote = sql[position];
    for (size_t i = position + 1; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\\' && IsHiveOctalEscape(sql, i)) {
            value += static_cast<char>((sql[i + 1] - '0') * 64 + (sql[i + 2] - '0') * 8 + (sql[i + 3] - '0'));
            i += 3;
        } else if (c == '\\' && i + 1 < sql.size()) {
            AppendHiveUnescaped(sql[++i], value);
        } else if (c == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                value += quote;
                ++i;
            } else {
                position = i + 1;
                return true;
            }
        } else {
            value += c;
        }
    }
    return false;
}

}  // namespace

bool HiveTokenizer::IsWord(const HiveToken& token, const char* word) {
    if (token.kind != HiveTokenKind::Word || token.text.size() != std::char_traits<char>::length(word)) {
        return false;
    }
    for (size_t i = 0; i < token.text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(token.text[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

std::vector<HiveToken> HiveTokenizer::Tokenize(const std::string& sql) {
    std::vector<HiveToken> tokens;
    size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const size_t start = i;
        // Hive and Spark read double-quoted text as a string literal too, never as a name.
        if (c == '\'' || c == '"') {
            std::string value;
            if (ReadHiveString(sql, i, value)) {
                tokens.push_back({HiveTokenKind::String, std::move(value), start});
                continue;
            }
            tokens.push_back({HiveTokenKind::Other, sql.substr(start), start});
            break;
        }
        if (c == '`') {
            size_t close = sql.find(c, i + 1);
            while (close != std::string::npos && close + 1 < sql.size() && sql[close + 1] == c) {
                close = sql.find(c, close + 2);
            }
            i = close == std::string::npos ? sql.size() : close + 1;
            tokens.push_back({HiveTokenKind::Quoted, sql.substr(start, i - start), start});
            continue;
        }
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            i = end == std::string::npos ? sql.size() : end;
            tokens.push_back({HiveTokenKind::Other, sql.substr(start, i - start), start});
            continue;
        }
        if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
            tokens.push_back({HiveTokenKind::Other, sql.substr(start, i - start), start});
            continue;
        }
        HiveTokenKind kind = HiveTokenKind::Other;
        if (IsHiveWordCharacter(c)) {
            kind = HiveTokenKind::Word;
            while (i < sql.size() && IsHiveWordCharacter(sql[i])) {
                ++i;
            }
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            kind = HiveTokenKind::Space;
            while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) {
                ++i;
            }
        } else {
            ++i;
        }
        tokens.push_back({kind, sql.substr(start, i - start), start});
    }
    return tokens;
}

}  // namespace Orvex::TestServer
