#include "TestServer/HiveQLTranslator.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "TestServer/HiveInterval.h"
#include "TestServer/HiveTokenizer.h"
#include "TestServer/ServerError.h"

namespace Orvex::TestServer {

namespace {

// The next token that is not blank space after index, or null.
const HiveToken* NextSignificantHiveToken(const std::vector<HiveToken>& tokens, size_t index) {
    for (size_t i = index + 1; i < tokens.size(); ++i) {
        if (tokens[i].kind != HiveTokenKind::Space) {
            return &tokens[i];
        }
    }
    return nullptr;
}

// Index of the ")" that closes the "(" at open, or the token count when it never closes.
size_t ClosingHiveParenthesis(const std::vector<HiveToken>& tokens, size_t open) {
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].kind != HiveTokenKind::Other) {
            continue;
        }
        depth += tokens[i].text == "(" ? 1 : tokens[i].text == ")" ? -1 : 0;
        if (depth == 0) {
            return i;
        }
    }
    return tokens.size();
}

// CASTs that SQLite reads otherwise become calls of a Hive function: to BOOLEAN, as SQLite keeps
// numbers and reads text as a number, while Hive gives true for any number but 0 and for any text but
// the empty one; to DATE, as SQLite's numeric affinity makes '2024-01-01' the number 2024; to DOUBLE
// and FLOAT, as SQLite reads 'NaN', 'Infinity' and 'abc' all as 0. Gives each
// replaced CAST word its function and marks the AS and type words to drop.
void FindHiveFunctionCasts(const std::vector<HiveToken>& tokens, std::vector<const char*>& replaced,
                           std::vector<char>& dropped) {
    static const std::pair<const char*, const char*> kCastFunctions[] = {{"boolean", "hive_boolean"},
                                                                         {"date", "hive_date"},
                                                                         {"double", "hive_double"},
                                                                         {"float", "hive_double"}};
    replaced.assign(tokens.size(), nullptr);
    dropped.assign(tokens.size(), 0);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!HiveTokenizer::IsWord(tokens[i], "cast")) {
            continue;
        }
        const HiveToken* open = NextSignificantHiveToken(tokens, i);
        if (open == nullptr || open->text != "(") {
            continue;
        }
        const size_t close = ClosingHiveParenthesis(tokens, static_cast<size_t>(open - tokens.data()));
        std::vector<size_t> last;
        for (size_t k = close; k-- > 0 && last.size() < 2;) {
            if (tokens[k].kind != HiveTokenKind::Space) {
                last.push_back(k);
            }
        }
        if (close >= tokens.size() || last.size() != 2 || !HiveTokenizer::IsWord(tokens[last[1]], "as")) {
            continue;
        }
        for (const auto& [type, function] : kCastFunctions) {
            if (HiveTokenizer::IsWord(tokens[last[0]], type)) {
                replaced[i] = function;
                dropped[last[0]] = 1;
                dropped[last[1]] = 1;
            }
        }
    }
}

// Hive refuses a CHAR longer than 255 characters and a VARCHAR longer than 65535, or either shorter
// than one; SQLite would take any length.
void CheckHiveCharacterLength(const std::vector<HiveToken>& tokens, size_t index) {
    const bool isChar = HiveTokenizer::IsWord(tokens[index], "char");
    if (!isChar && !HiveTokenizer::IsWord(tokens[index], "varchar")) {
        return;
    }
    const HiveToken* open = NextSignificantHiveToken(tokens, index);
    if (open == nullptr || open->text != "(") {
        return;
    }
    const HiveToken* length = NextSignificantHiveToken(tokens, static_cast<size_t>(open - tokens.data()));
    if (length == nullptr || length->kind != HiveTokenKind::Word ||
        !std::isdigit(static_cast<unsigned char>(length->text[0]))) {
        return;
    }
    const unsigned long highest = isChar ? 255 : 65535;
    const unsigned long value = length->text.size() > 6 ? highest + 1 : std::stoul(length->text);
    if (value < 1 || value > highest) {
        throw ServerError("42000", 40000,
                          "Error while compiling statement: " + std::string(isChar ? "CHAR" : "VARCHAR") +
                              " length " + length->text + " is outside 1 to " + std::to_string(highest));
    }
}

// Where an interval literal stands: `before` goes ahead of token i, and with end set the tokens from i
// up to end are written as `replacement`.
struct HiveIntervalRewrite {
    std::string before;
    std::string replacement;
    size_t end = 0;
};

// Index of the first token of the operand that ends at token last: a name (qualified or not), a
// literal, or a parenthesised expression with the function name or CAST right before it.
size_t HiveOperandStart(const std::vector<HiveToken>& tokens, size_t last) {
    auto previous = [&tokens](size_t index) {
        while (index-- > 0) {
            if (tokens[index].kind != HiveTokenKind::Space) {
                return index;
            }
        }
        return tokens.size();
    };
    size_t start = last;
    if (tokens[last].text == ")") {
        int depth = 0;
        for (size_t k = last + 1; k-- > 0;) {
            if (tokens[k].kind != HiveTokenKind::Other) {
                continue;
            }
            depth += tokens[k].text == ")" ? 1 : tokens[k].text == "(" ? -1 : 0;
            if (depth == 0) {
                start = k;
                break;
            }
        }
        // A call's name stands right before its "(", where a keyword (AND (...)) has a blank between.
        return start > 0 && tokens[start - 1].kind == HiveTokenKind::Word ? start - 1 : start;
    }
    for (size_t dot = previous(start); dot < tokens.size() && tokens[dot].text == ".";) {
        const size_t qualifier = previous(dot);
        if (qualifier >= tokens.size()) {
            break;
        }
        start = qualifier;
        dot = previous(start);
    }
    return start;
}

// Interval literals, which SQLite lacks: added to or taken from a date or timestamp, they become a
// call of hive_add_interval with the months and microseconds; alone, the text a server gives for one.
std::vector<HiveIntervalRewrite> FindHiveIntervals(const std::vector<HiveToken>& tokens) {
    std::vector<HiveIntervalRewrite> rewrites(tokens.size());
    // Where an operand that ends with an interval added before starts: d + INTERVAL .. + INTERVAL ..
    std::vector<size_t> addedFrom(tokens.size(), tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const HiveToken* value = NextSignificantHiveToken(tokens, i);
        if (!HiveTokenizer::IsWord(tokens[i], "interval") || value == nullptr) {
            continue;
        }
        std::string text = value->text;
        const HiveToken* unit = NextSignificantHiveToken(tokens, static_cast<size_t>(value - tokens.data()));
        if (value->text == "-" && unit != nullptr && unit->kind == HiveTokenKind::Word) {
            text += unit->text;
            unit = NextSignificantHiveToken(tokens, static_cast<size_t>(unit - tokens.data()));
        }
        if ((value->kind != HiveTokenKind::String &&
             text.find_first_not_of("-0123456789.") != std::string::npos) ||
            unit == nullptr || unit->kind != HiveTokenKind::Word) {
            continue;
        }
        const HiveToken* last = unit;
        std::string to;
        const HiveToken* word = NextSignificantHiveToken(tokens, static_cast<size_t>(unit - tokens.data()));
        if (word != nullptr && HiveTokenizer::IsWord(*word, "to")) {
            last = NextSignificantHiveToken(tokens, static_cast<size_t>(word - tokens.data()));
            to = last != nullptr ? last->text : "-";
        }
        const std::optional<HiveInterval> interval = HiveInterval::Read(text, unit->text, to);
        if (!interval) {
            continue;
        }
        const size_t end = static_cast<size_t>(last - tokens.data()) + 1;
        size_t op = i;
        while (op-- > 0 && tokens[op].kind == HiveTokenKind::Space) {
        }
        size_t operand = op;
        while (op < tokens.size() && operand-- > 0 && tokens[operand].kind == HiveTokenKind::Space) {
        }
        const bool added = op < tokens.size() && operand < tokens.size() &&
                           (tokens[op].text == "+" || tokens[op].text == "-") &&
                           (tokens[operand].kind != HiveTokenKind::Other || tokens[operand].text == ")");
        if (added) {
            const int64_t sign = tokens[op].text == "-" ? -1 : 1;
            const size_t start =
                addedFrom[operand] < tokens.size() ? addedFrom[operand] : HiveOperandStart(tokens, operand);
            rewrites[start].before += "hive_add_interval(";
            addedFrom[end - 1] = start;
            rewrites[op].replacement = ", " + std::to_string(sign * interval->months) + ", " +
                                       std::to_string(sign * interval->microseconds) + ")";
            rewrites[op].end = end;
        } else {
            rewrites[i].replacement = "'" + interval->Text() + "'";
            rewrites[i].end = end;
        }
        i = end - 1;
    }
    return rewrites;
}

void AppendSqliteStringLiteral(const std::string& value, std::string& out) {
    const bool hasNul = value.find('\0') != std::string::npos;
    if (hasNul) {
        out += '(';
    }
    out += '\'';
    for (const char c : value) {
        if (c == '\0') {
            out += "' || char(0) || '";
        } else {
            out += c;
            if (c == '\'') {
                out += '\'';
            }
        }
    }
    out += '\'';
    if (hasNul) {
        out += ')';
    }
}

}  // namespace

std::string HiveQLTranslator::Translate(const std::string& hiveQL) {
    const std::vector<HiveToken> tokens = HiveTokenizer::Tokenize(hiveQL);
    std::string out;
    out.reserve(hiveQL.size());
    const HiveToken* previousWord = nullptr;
    const HiveToken* wordBeforeThat = nullptr;
    std::vector<const char*> functionCast;
    std::vector<char> dropped;
    FindHiveFunctionCasts(tokens, functionCast, dropped);
    const std::vector<HiveIntervalRewrite> intervals = FindHiveIntervals(tokens);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const HiveToken& token = tokens[i];
        const HiveToken* next = NextSignificantHiveToken(tokens, i);
        CheckHiveCharacterLength(tokens, i);
        bool keep = true;
        out += intervals[i].before;
        if (intervals[i].end != 0) {
            out += intervals[i].replacement;
            i = intervals[i].end - 1;
            continue;
        }
        if (functionCast[i] != nullptr || dropped[i]) {
            out += functionCast[i] != nullptr ? functionCast[i] : "";
            keep = false;
        } else if (token.kind == HiveTokenKind::String) {
            AppendSqliteStringLiteral(token.text, out);
            keep = false;
        } else if (HiveTokenizer::IsWord(token, "rlike")) {
            out += "REGEXP";
            keep = false;
        } else if ((HiveTokenizer::IsWord(token, "default") || token.text == "`default`") &&
                   i + 1 < tokens.size() && tokens[i + 1].text == ".") {
            out += "main";
            keep = false;
        } else if (HiveTokenizer::IsWord(token, "table") && previousWord != nullptr &&
                   HiveTokenizer::IsWord(*previousWord, "into") && wordBeforeThat != nullptr &&
                   HiveTokenizer::IsWord(*wordBeforeThat, "insert")) {
            keep = false;
        } else if ((HiveTokenizer::IsWord(token, "date") || HiveTokenizer::IsWord(token, "timestamp")) &&
                   next != nullptr && next->kind == HiveTokenKind::String) {
            keep = false;
        } else if ((HiveTokenizer::IsWord(token, "current_date") ||
                    HiveTokenizer::IsWord(token, "current_timestamp")) &&
                   next != nullptr && next->text == "(") {
            // SQLite knows these only as bare keywords; Hive takes them with or without "()".
            const HiveToken* close =
                NextSignificantHiveToken(tokens, static_cast<size_t>(next - tokens.data()));
            if (close != nullptr && close->text == ")") {
                out += token.text;
                i = static_cast<size_t>(close - tokens.data());
                keep = false;
            }
        } else if (token.kind == HiveTokenKind::Other && token.text == "/") {
            // Hive divides in DOUBLE whatever the operands; SQLite keeps two integers integral. The
            // factor joins the left operand, as * and / bind equally and from the left.
            out += "* 1.0 /";
            keep = false;
        } else if ((HiveTokenizer::IsWord(token, "string") || HiveTokenizer::IsWord(token, "timestamp") ||
                    HiveTokenizer::IsWord(token, "binary")) &&
                   previousWord != nullptr && HiveTokenizer::IsWord(*previousWord, "as") && next != nullptr &&
                   next->text == ")") {
            // SQLite's affinity for these names is NUMERIC, which makes '1.50' the number 1.5.
            out += HiveTokenizer::IsWord(token, "binary") ? "BLOB" : "TEXT";
            keep = false;
        }
        if (keep) {
            out += token.text;
        }
        if (token.kind != HiveTokenKind::Space) {
            wordBeforeThat = previousWord;
            previousWord = &token;
        }
    }
    return out;
}

}  // namespace Orvex::TestServer
