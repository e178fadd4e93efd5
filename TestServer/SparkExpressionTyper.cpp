#include "TestServer/SparkExpressionTyper.h"

#include <array>
#include <cctype>
#include <cstring>

#include "TestServer/SparkTypeRules.h"

namespace Orvex::TestServer {

namespace {

using Id = hs2::TTypeId;

// Words that end or join expressions, which are never names or aliases.
constexpr std::array<const char*, 38> kReservedWords{
    "all",    "and",    "as",        "between", "case",  "cast",  "date",   "distinct", "div",    "else",
    "end",    "escape", "exists",    "false",   "from",  "group", "having", "ilike",    "in",     "interval",
    "is",     "like",   "limit",     "not",     "null",  "or",    "order",  "over",     "regexp", "rlike",
    "select", "then",   "timestamp", "true",    "union", "when",  "where",  "with"};
static_assert(kReservedWords.size() == 38, "the words an item's reader stops at");

// Operators of more than one character, longest first, for the tokens are single characters.
constexpr std::array<const char*, 7> kLongOperators{"<=>", "<=", ">=", "<>", "!=", "==", "||"};

enum class LexemeKind { Word, String, Quoted, Number, Operator };

struct Lexeme {
    LexemeKind kind;
    std::string text;
    size_t begin;  // the characters of the statement it stands for
    size_t end;
};

bool StartsWithDigitToken(const HiveToken& token) {
    return token.kind == HiveTokenKind::Word && std::isdigit(static_cast<unsigned char>(token.text[0])) != 0;
}

bool IsOtherLexeme(const HiveToken& token, const char* text) {
    return token.kind == HiveTokenKind::Other && token.text == text;
}

bool IsReserved(const std::string& word) {
    for (const char* reserved : kReservedWords) {
        if (word.size() == std::strlen(reserved) &&
            std::equal(word.begin(), word.end(), reserved,
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
            return true;
        }
    }
    return false;
}

// The item's tokens without blank space and comments, numbers (1.5, .5, 1e-7) and operators (<=)
// joined from the single-character tokens they were read as.
std::vector<Lexeme> Lex(const std::string& text, const std::vector<HiveToken>& tokens, size_t begin,
                        size_t end) {
    auto endOf = [&](size_t i) { return i + 1 < tokens.size() ? tokens[i + 1].start : text.size(); };
    std::vector<Lexeme> lexemes;
    for (size_t i = begin; i < end; ++i) {
        const HiveToken& token = tokens[i];
        if (token.kind == HiveTokenKind::Space ||
            (token.kind == HiveTokenKind::Other &&
             (token.text.rfind("--", 0) == 0 || token.text.rfind("/*", 0) == 0))) {
            continue;
        }
        const bool pointFirst = IsOtherLexeme(token, ".") && i + 1 < end &&
                                StartsWithDigitToken(tokens[i + 1]) &&
                                (lexemes.empty() || lexemes.back().kind == LexemeKind::Operator);
        if (StartsWithDigitToken(token) || pointFirst) {
            size_t j = i;
            std::string number;
            if (StartsWithDigitToken(tokens[j])) {
                number += tokens[j++].text;
            }
            if (j < end && IsOtherLexeme(tokens[j], ".")) {
                number += tokens[j++].text;
                if (j < end && StartsWithDigitToken(tokens[j])) {
                    number += tokens[j++].text;
                }
            }
            const char last = number.back();
            if ((last == 'e' || last == 'E') && j + 1 < end &&
                (IsOtherLexeme(tokens[j], "+") || IsOtherLexeme(tokens[j], "-")) &&
                StartsWithDigitToken(tokens[j + 1])) {
                number += tokens[j].text + tokens[j + 1].text;
                j += 2;
            }
            lexemes.push_back({LexemeKind::Number, number, token.start, endOf(j - 1)});
            i = j - 1;
            continue;
        }
        if (token.kind == HiveTokenKind::Other) {
            std::string op = token.text;
            size_t last = i;
            for (const char* candidate : kLongOperators) {
                const size_t length = std::strlen(candidate);
                std::string joined;
                for (size_t k = i; k < end && k < i + length && tokens[k].kind == HiveTokenKind::Other; ++k) {
                    joined += tokens[k].text;
                }
                if (joined == candidate) {
                    op = joined;
                    last = i + length - 1;
                    break;
                }
            }
            lexemes.push_back({LexemeKind::Operator, op, token.start, endOf(last)});
            i = last;
            continue;
        }
        const LexemeKind kind = token.kind == HiveTokenKind::Word     ? LexemeKind::Word
                                : token.kind == HiveTokenKind::String ? LexemeKind::String
                                                                      : LexemeKind::Quoted;
        lexemes.push_back({kind, token.text, token.start, endOf(i)});
    }
    return lexemes;
}

// What the reader knows of a part of the item.
struct Value {
    std::optional<HiveType> type;  // none when it is not known
    int literalDigits = 0;         // an integer literal's digits
    bool cast = false;
};

Value Boolean() {
    return Value{HiveType(Id::BOOLEAN_TYPE)};
}

bool IsNumericValue(const std::optional<HiveType>& type) {
    switch (type ? type->Id() : Id::STRING_TYPE) {
    case Id::TINYINT_TYPE:
    case Id::SMALLINT_TYPE:
    case Id::INT_TYPE:
    case Id::BIGINT_TYPE:
    case Id::FLOAT_TYPE:
    case Id::DOUBLE_TYPE:
    case Id::DECIMAL_TYPE:
        return true;
    default:
        return false;
    }
}

// Spark's types for a literal: whole numbers INT, BIGINT past 32 bits and DECIMAL past 64, numbers with
// a point DECIMALs of their own digits (0.05 is DECIMAL(2,2)), numbers with an exponent DOUBLE.
Value NumberLiteral(const std::string& number, bool negative) {
    constexpr int kMaxDigits = 38;
    if (number.find_first_of("eE") != std::string::npos) {
        return number.find_first_not_of("0123456789.eE+-") == std::string::npos
                   ? Value{HiveType(Id::DOUBLE_TYPE)}
                   : Value{};
    }
    if (number.find_first_not_of("0123456789.") != std::string::npos) {
        return Value{};
    }
    const size_t point = number.find('.');
    std::string digits = number;
    int scale = 0;
    if (point != std::string::npos) {
        digits.erase(point, 1);
        scale = static_cast<int>(number.size() - point - 1);
    }
    const size_t significant = digits.find_first_not_of('0');
    const int precision =
        significant == std::string::npos ? 1 : static_cast<int>(digits.size() - significant);
    if (point != std::string::npos) {
        const int shown = std::max(precision, scale);
        return shown <= kMaxDigits ? Value{HiveType(Id::DECIMAL_TYPE, 0, shown, scale)} : Value{};
    }
    const std::string whole = significant == std::string::npos ? "0" : digits.substr(significant);
    auto fits = [&](const char* highest, const char* lowest) {
        const std::string limit = negative ? lowest : highest;
        return whole.size() < limit.size() || (whole.size() == limit.size() && whole <= limit);
    };
    if (fits("2147483647", "2147483648")) {
        return Value{HiveType(Id::INT_TYPE), precision};
    }
    if (fits("9223372036854775807", "9223372036854775808")) {
        return Value{HiveType(Id::BIGINT_TYPE), precision};
    }
    return precision <= kMaxDigits ? Value{HiveType(Id::DECIMAL_TYPE, 0, precision, 0), precision} : Value{};
}

// Reads one select-list item by Spark's precedence: OR, AND, NOT, predicates, | ^ &, + - ||, * / % DIV,
// unary signs. Whatever it cannot read marks the item unreadable.
class ItemReader {
public:
    ItemReader(const std::string& text, std::vector<Lexeme> lexemes,
               const SparkExpressionTyper::Resolver& resolve)
        : m_text(text), m_lexemes(std::move(lexemes)), m_resolve(resolve) {}

    std::optional<SparkExpressionTyper::Typed> Item() {
        const Value value = Or();
        if (TakeWord("as")) {
            Expect(TakeName());
        } else {
            TakeName();
        }
        if (m_failed || m_at != m_lexemes.size() || !value.type || value.type->Id() == Id::NULL_TYPE) {
            return std::nullopt;
        }
        return SparkExpressionTyper::Typed{*value.type, value.cast};
    }

private:
    const Lexeme* At(size_t ahead) const {
        return m_at + ahead < m_lexemes.size() ? &m_lexemes[m_at + ahead] : nullptr;
    }

    bool AtWord(const char* word, size_t ahead = 0) const {
        const Lexeme* lexeme = At(ahead);
        return lexeme != nullptr && lexeme->kind == LexemeKind::Word &&
               HiveTokenizer::IsWord(HiveToken{HiveTokenKind::Word, lexeme->text, 0}, word);
    }

    bool AtOperator(const char* op, size_t ahead = 0) const {
        const Lexeme* lexeme = At(ahead);
        return lexeme != nullptr && lexeme->kind == LexemeKind::Operator && lexeme->text == op;
    }

    bool AtName(size_t ahead) const {
        const Lexeme* lexeme = At(ahead);
        return lexeme != nullptr && (lexeme->kind == LexemeKind::Quoted ||
                                     (lexeme->kind == LexemeKind::Word && !IsReserved(lexeme->text)));
    }

    bool TakeWord(const char* word) { return AtWord(word) ? (++m_at, true) : false; }

    bool TakeOperator(const char* op) { return AtOperator(op) ? (++m_at, true) : false; }

    bool TakeName() { return AtName(0) ? (++m_at, true) : false; }

    void Expect(bool taken) { m_failed = m_failed || !taken; }

    Value Unknown() { return Value{}; }

    // OR or AND over operands that `operand` reads: a BOOLEAN once the word joins two.
    Value Joined(const char* word, Value (ItemReader::*operand)()) {
        Value value = (this->*operand)();
        while (TakeWord(word)) {
            (this->*operand)();
            value = Boolean();
        }
        return value;
    }

    Value Or() { return Joined("or", &ItemReader::And); }

    Value And() { return Joined("and", &ItemReader::Not); }

    Value Not() {
        if (TakeWord("not")) {
            Not();
            return Boolean();
        }
        return Predicate();
    }

    bool AtNegatedPredicate() const {
        if (!AtWord("not")) {
            return false;
        }
        for (const char* word : {"between", "in", "like", "rlike", "regexp", "ilike"}) {
            if (AtWord(word, 1)) {
                return true;
            }
        }
        return false;
    }

    Value Predicate() {
        Value value = Bitwise();
        for (;;) {
            if (TakeOperator("=") || TakeOperator("==") || TakeOperator("<") || TakeOperator(">") ||
                TakeOperator("<=") || TakeOperator(">=") || TakeOperator("<>") || TakeOperator("!=") ||
                TakeOperator("<=>")) {
                Bitwise();
            } else if (TakeWord("is")) {
                TakeWord("not");
                if (TakeWord("distinct")) {
                    Expect(TakeWord("from"));
                    Bitwise();
                } else {
                    Expect(TakeWord("null") || TakeWord("true") || TakeWord("false"));
                }
            } else {
                if (AtNegatedPredicate()) {
                    ++m_at;
                }
                if (TakeWord("between")) {
                    Bitwise();
                    Expect(TakeWord("and"));
                    Bitwise();
                } else if (TakeWord("in")) {
                    SkipParenthesized();
                } else if (TakeWord("like") || TakeWord("rlike") || TakeWord("regexp") || TakeWord("ilike")) {
                    Bitwise();
                    if (TakeWord("escape")) {
                        Bitwise();
                    }
                } else {
                    return value;
                }
            }
            value = Boolean();
        }
    }

    Value Bitwise() {
        Value value = Additive();
        while (TakeOperator("|") || TakeOperator("&") || TakeOperator("^")) {
            Additive();
            value = Unknown();
        }
        return value;
    }

    Value Arithmetic(char op, const Value& left, const Value& right) {
        if (!left.type || !right.type) {
            return Unknown();
        }
        return Value{SparkTypeRules::Arithmetic(op, {*left.type, left.literalDigits},
                                                {*right.type, right.literalDigits})};
    }

    Value Additive() {
        Value value = Multiplicative();
        for (;;) {
            if (TakeOperator("||")) {
                Multiplicative();
                value = Value{HiveType(Id::STRING_TYPE)};
            } else if (AtOperator("+") || AtOperator("-")) {
                const char op = At(0)->text[0];
                ++m_at;
                value = Arithmetic(op, value, Multiplicative());
            } else {
                return value;
            }
        }
    }

    Value Multiplicative() {
        Value value = Unary();
        for (;;) {
            if (TakeWord("div")) {
                Unary();
                value = Unknown();
            } else if (AtOperator("*") || AtOperator("/") || AtOperator("%")) {
                const char op = At(0)->text[0];
                ++m_at;
                value = Arithmetic(op, value, Unary());
            } else {
                return value;
            }
        }
    }

    Value Unary() {
        // A sign before a number is the literal's own: -2147483648 is an INT.
        if (AtOperator("-") && At(1) != nullptr && At(1)->kind == LexemeKind::Number) {
            m_at += 2;
            return NumberLiteral(m_lexemes[m_at - 1].text, true);
        }
        if (TakeOperator("-") || TakeOperator("+")) {
            const Value value = Unary();
            return IsNumericValue(value.type) ? Value{value.type} : Unknown();
        }
        if (TakeOperator("~")) {
            Unary();
            return Unknown();
        }
        return Primary();
    }

    // At "(": past its ")", whatever it holds.
    void SkipParenthesized() {
        if (!TakeOperator("(")) {
            m_failed = true;
            return;
        }
        for (int depth = 1; depth > 0; ++m_at) {
            if (m_at == m_lexemes.size()) {
                m_failed = true;
                return;
            }
            depth += AtOperator("(") ? 1 : AtOperator(")") ? -1 : 0;
        }
    }

    Value Primary() {
        const Lexeme* lexeme = At(0);
        if (lexeme == nullptr) {
            m_failed = true;
            return Unknown();
        }
        switch (lexeme->kind) {
        case LexemeKind::Number:
            ++m_at;
            return NumberLiteral(lexeme->text, false);
        case LexemeKind::String:
            ++m_at;
            return Value{HiveType(Id::STRING_TYPE)};
        case LexemeKind::Quoted:
            return Reference();
        case LexemeKind::Operator:
            if (lexeme->text != "(") {
                m_failed = true;
                return Unknown();
            }
            if (AtWord("select", 1) || AtWord("with", 1)) {
                SkipParenthesized();
                return Unknown();
            }
            {
                ++m_at;
                const Value value = Or();
                Expect(TakeOperator(")"));
                return Value{value.type, value.literalDigits};
            }
        case LexemeKind::Word:
            break;
        }
        if (TakeWord("null")) {
            return Value{HiveType(Id::NULL_TYPE)};
        }
        if (TakeWord("true") || TakeWord("false")) {
            return Boolean();
        }
        const bool call = AtOperator("(", 1);
        if (call && TakeWord("cast")) {
            return Cast();
        }
        if (TakeWord("case")) {
            return Case();
        }
        if (call && TakeWord("exists")) {
            SkipParenthesized();
            return Boolean();
        }
        if (call && AtName(0)) {
            const bool coalesce = AtWord("coalesce");
            ++m_at;
            return coalesce ? Coalesce() : (SkipParenthesized(), Unknown());
        }
        return Reference();
    }

    Value Cast() {
        Expect(TakeOperator("("));
        Or();
        Expect(TakeWord("as"));
        std::string type;
        for (int depth = 0; m_at < m_lexemes.size() && (depth > 0 || !AtOperator(")")); ++m_at) {
            depth += AtOperator("(") ? 1 : AtOperator(")") ? -1 : 0;
            type += m_lexemes[m_at].text;
        }
        Expect(TakeOperator(")") && !type.empty());
        return Value{HiveType::Parse(type), 0, true};
    }

    // Every branch's value takes the wider type; an unknown branch leaves the whole unknown.
    static Value Widened(const std::vector<Value>& branches) {
        std::optional<HiveType> type = HiveType(Id::NULL_TYPE);
        for (const Value& branch : branches) {
            type = type && branch.type ? SparkTypeRules::Wider(*type, *branch.type) : std::nullopt;
        }
        return Value{type};
    }

    Value Case() {
        if (!AtWord("when")) {
            Or();
        }
        std::vector<Value> branches;
        while (TakeWord("when")) {
            Or();
            Expect(TakeWord("then"));
            branches.push_back(Or());
        }
        if (TakeWord("else")) {
            branches.push_back(Or());
        }
        Expect(!branches.empty() && TakeWord("end"));
        return Widened(branches);
    }

    Value Coalesce() {
        Expect(TakeOperator("("));
        std::vector<Value> arguments{Or()};
        while (TakeOperator(",")) {
            arguments.push_back(Or());
        }
        Expect(TakeOperator(")"));
        return Widened(arguments);
    }

    // A column: names joined by ".", typed by the resolver.
    Value Reference() {
        const size_t first = m_at;
        Expect(TakeName());
        while (!m_failed && AtOperator(".") && AtName(1)) {
            m_at += 2;
        }
        if (m_failed) {
            return Unknown();
        }
        const size_t begin = m_lexemes[first].begin;
        return Value{m_resolve(m_text.substr(begin, m_lexemes[m_at - 1].end - begin))};
    }

    const std::string& m_text;
    std::vector<Lexeme> m_lexemes;
    const SparkExpressionTyper::Resolver& m_resolve;
    size_t m_at = 0;
    bool m_failed = false;
};

}  // namespace

std::optional<SparkExpressionTyper::Typed> SparkExpressionTyper::Type(const std::string& text,
                                                                      const std::vector<HiveToken>& tokens,
                                                                      size_t begin, size_t end,
                                                                      const Resolver& resolve) {
    return ItemReader(text, Lex(text, tokens, begin, end), resolve).Item();
}

}  // namespace Orvex::TestServer
