#include "TestServer/SparkLiteralTypes.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "TestServer/ResultSet.h"

namespace Orvex::TestServer {

namespace {

constexpr int kMaxDecimalPrecision = 38;
// Spark widens an INT to DECIMAL(10,0) and gives a product one digit more than its operands hold.
constexpr int kProductDigits = 11;

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The index just past the quoted text starting at `at` (a string or a back-quoted name).
size_t PastQuoted(const std::string& text, size_t at) {
    const char quote = text[at];
    size_t i = at + 1;
    while (i < text.size() && text[i] != quote) {
        i += text[i] == '\\' && quote != '`' ? 2 : 1;
    }
    return std::min(i + 1, text.size());
}

// The index just past the parenthesised text that follows `at` after spaces, or `at` itself without it.
size_t PastParentheses(const std::string& text, size_t at) {
    size_t i = at;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    if (i == text.size() || text[i] != '(') {
        return at;
    }
    int depth = 0;
    while (i < text.size()) {
        if (text[i] == '\'' || text[i] == '"' || text[i] == '`') {
            i = PastQuoted(text, i);
            continue;
        }
        depth += text[i] == '(' ? 1 : (text[i] == ')' ? -1 : 0);
        ++i;
        if (depth == 0) {
            break;
        }
    }
    return i;
}

bool WordAt(const std::string& text, size_t at, const char* word) {
    const size_t length = std::char_traits<char>::length(word);
    if (at > 0 && IsNameChar(text[at - 1])) {
        return false;
    }
    for (size_t k = 0; k < length; ++k) {
        if (at + k >= text.size() || std::tolower(static_cast<unsigned char>(text[at + k])) != word[k]) {
            return false;
        }
    }
    return at + length == text.size() || !IsNameChar(text[at + length]);
}

// The items of the statement's outermost select list, split at its commas.
std::vector<std::string> SelectItems(const std::string& text) {
    std::vector<std::string> items;
    std::optional<std::string> item;
    int depth = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\'' || c == '"' || c == '`') {
            const size_t end = PastQuoted(text, i);
            if (item) {
                item->append(text, i, end - i);
            }
            i = end;
            continue;
        }
        depth += c == '(' ? 1 : (c == ')' ? -1 : 0);
        if (depth == 0 && !item && WordAt(text, i, "select")) {
            item.emplace();
            i += 6;
            continue;
        }
        if (depth == 0 && item && (WordAt(text, i, "from") || c == ';')) {
            break;
        }
        if (item && depth == 0 && c == ',') {
            items.push_back(std::move(*item));
            item.emplace();
        } else if (item) {
            item->push_back(c);
        }
        ++i;
    }
    if (item) {
        items.push_back(std::move(*item));
    }
    return items;
}

struct DecimalLiteral {
    size_t start = 0;
    size_t end = 0;
    int precision = 0;
    int scale = 0;
};

// A number with a point and no exponent or suffix, starting at `at`.
std::optional<DecimalLiteral> DecimalAt(const std::string& text, size_t at) {
    if (at > 0 && (IsNameChar(text[at - 1]) || text[at - 1] == '.')) {
        return std::nullopt;
    }
    size_t i = at;
    int digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        digits += digits > 0 || text[i] != '0' ? 1 : 0;
        ++i;
    }
    if (i == text.size() || text[i] != '.' || (i == at && (i + 1 == text.size() || !IsDigit(text[i + 1])))) {
        return std::nullopt;
    }
    ++i;
    int scale = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++scale;
        ++i;
    }
    if (i < text.size() && IsNameChar(text[i])) {
        return std::nullopt;
    }
    return DecimalLiteral{at, i, std::max(digits + scale, 1), scale};
}

std::string Trimmed(const std::string& text, size_t from, size_t to) {
    while (from < to && std::isspace(static_cast<unsigned char>(text[from])) != 0) {
        ++from;
    }
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1])) != 0) {
        --to;
    }
    return text.substr(from, to - from);
}

// Nothing but an alias, if anything, after the literal.
bool OnlyAlias(const std::string& rest) {
    if (rest.empty()) {
        return true;
    }
    const size_t start = WordAt(rest, 0, "as") ? 2 : 0;
    const std::string name = Trimmed(rest, start, rest.size());
    return !name.empty() && (name.front() == '`' || std::all_of(name.begin(), name.end(), IsNameChar));
}

// The item's type, when it holds a decimal literal.
std::optional<HiveType> ItemType(const std::string& item) {
    std::vector<DecimalLiteral> literals;
    for (size_t i = 0; i < item.size();) {
        if (item[i] == '\'' || item[i] == '"' || item[i] == '`') {
            i = PastQuoted(item, i);
            continue;
        }
        // A cast's operand has the cast's type.
        if (WordAt(item, i, "cast")) {
            i = PastParentheses(item, i + 4);
            continue;
        }
        if (std::optional<DecimalLiteral> literal = DecimalAt(item, i)) {
            literals.push_back(*literal);
            i = literal->end;
            continue;
        }
        ++i;
    }
    if (literals.empty()) {
        return std::nullopt;
    }
    int precision = 0;
    int scale = 0;
    for (const DecimalLiteral& literal : literals) {
        precision = std::max(precision, literal.precision);
        scale = std::max(scale, literal.scale);
    }
    const std::string before = Trimmed(item, 0, literals.front().start);
    const bool alone = literals.size() == 1 && (before.empty() || before == "-" || before == "+") &&
                       OnlyAlias(Trimmed(item, literals.front().end, item.size()));
    if (!alone) {
        precision = std::min(precision + kProductDigits, kMaxDecimalPrecision);
    }
    return HiveType(hs2::TTypeId::DECIMAL_TYPE, 0, precision, scale);
}

}  // namespace

void SparkLiteralTypes::Apply(const std::string& hiveQL, ResultSet& results) {
    const std::vector<std::string> items = SelectItems(hiveQL);
    for (size_t i = 0; i < items.size() && i < results.Columns().size(); ++i) {
        const hs2::TTypeId::type computed = results.Columns()[i].type.Id();
        if (computed != hs2::TTypeId::BIGINT_TYPE && computed != hs2::TTypeId::DOUBLE_TYPE) {
            continue;
        }
        if (std::optional<HiveType> type = ItemType(items[i])) {
            results.SetColumnType(i, *type);
        }
    }
}

}  // namespace Orvex::TestServer
