#include "SQLEngine/Parser/PSSqlScanner.h"

#include <cstring>
#include <vector>

#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/Parser/PSLexerTables.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSSqlGrammar.hpp"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

// The first integer that no longer fits a signed 64-bit value, as nineteen digits.
constexpr char kFirstTooLarge[] = "9223372036854775808";
constexpr std::size_t kMaxInt64Digits = sizeof(kFirstTooLarge) - 1;

// The lexer decodes as UTF-8, the statement's own encoding, so that limits count UTF-16 code units of
// what the user wrote whatever the process's narrow encoding is.
orvex_wstring Decode(const char* text, std::size_t length) {
    return orvex_wstring(text, static_cast<int32_t>(length), Support::ENC_UTF8);
}

// A NUL-terminated copy in builder storage; the grammar reads it until the parse ends.
char* Copy(PSParseTreeBuilder* builder, const char* text, std::size_t length) {
    char* copy = builder->AllocateTokenText(length + 1);
    if (copy == nullptr) {
        throw SESqlEngineException(Support::DiagState(64), u"MemAllocErr", -1, -1);
    }
    std::memcpy(copy, text, length);
    return copy;
}

// Reduces each doubled delimiter of body to one, in place; returns the new length.
std::size_t Undouble(char* body, std::size_t length, char first, char second) {
    std::size_t out = 0;
    for (std::size_t in = 0; in < length; ++in) {
        const char c = body[in];
        body[out++] = c;
        if ((c == first || c == second) && in + 1 < length && body[in + 1] == c) {
            ++in;
        }
    }
    body[out] = 0;
    return out;
}

[[noreturn]] void ThrowUnknownName(const char* text, std::size_t length) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidSqlDataTypeSpecified), {Decode(text, length)});
}

}  // namespace

int PSSqlScanner::CharLiteral(PS_YYSTYPE* value, PSParseTreeBuilder* builder, PSLimitChecker* checker,
                              const char* text, std::size_t length) {
    // The value keeps its enclosing quotes; only the doubled quotes inside become one.
    char* copy = Copy(builder, text, length);
    const std::size_t bodyLength = Undouble(copy + 1, length - 2, '\'', '\'');
    copy[bodyLength + 1] = '\'';
    copy[bodyLength + 2] = 0;
    // Measured without the quotes, as the length of the value the literal stands for.
    checker->CheckCharLiteralLength(Decode(copy + 1, bodyLength));
    value->text = copy;
    return T_CHAR_STR_LIT;
}

int PSSqlScanner::IntervalName(PS_YYSTYPE* value, PSParseTreeBuilder* builder, PSLimitChecker* checker,
                               const char* text, std::size_t length) {
    checker->CheckIdentifierLength(Decode(text, length));
    if (!PSLexerTables::IsSqlTsiName(text, length)) {
        ThrowUnknownName(text, length);
    }
    value->text = Copy(builder, text, length);
    return T_TSIDATATYPE;
}

int PSSqlScanner::TypeName(PS_YYSTYPE* value, PSLimitChecker* checker, const char* text, std::size_t length) {
    checker->CheckIdentifierLength(Decode(text, length));
    const char* name = PSLexerTables::FindSqlTypeName(text, length);
    if (name == nullptr) {
        ThrowUnknownName(text, length);
    }
    value->text = name;
    return T_DATATYPE;
}

int PSSqlScanner::Integer(PS_YYSTYPE* value, PSParseTreeBuilder* builder, const char* text,
                          std::size_t length) {
    value->text = Copy(builder, text, length);
    // Leading zeros count as digits: the grammar's unsigned integers always fit a signed 64-bit value.
    if (length < kMaxInt64Digits ||
        (length == kMaxInt64Digits && std::memcmp(text, kFirstTooLarge, length) < 0)) {
        return T_USINT_LIT;
    }
    return T_DECNUM_LIT;
}

int PSSqlScanner::Number(PS_YYSTYPE* value, PSParseTreeBuilder* builder, const char* text, std::size_t length,
                         int token) {
    value->text = Copy(builder, text, length);
    return token;
}

int PSSqlScanner::QuotedIdentifier(PS_YYSTYPE* value, PSParseTreeBuilder* builder, PSLimitChecker* checker,
                                   const char* text, std::size_t length) {
    const char open = text[0];
    const char close = text[length - 1];
    char* body = Copy(builder, text + 1, length - 2);
    const std::size_t bodyLength = Undouble(body, length - 2, open, close);
    // The name is what lies between the delimiters: a quoted name of the full identifier length is legal.
    checker->CheckIdentifierLength(Decode(body, bodyLength));
    value->text = body;
    return T_IDENTIFIER;
}

int PSSqlScanner::Word(PS_YYSTYPE* value, PSParseTreeBuilder* builder, PSLimitChecker* checker,
                       const char* text, std::size_t length) {
    const int keyword = PSLexerTables::LookupKeyword(text, length);
    if (keyword != 0) {
        if (PSLexerTables::KeywordHasValue(keyword)) {
            value->text = Copy(builder, text, length);
        }
        return keyword;
    }
    const orvex_wstring word = Decode(text, length);
    checker->CheckReservedKeyword(word);
    checker->CheckIdentifierLength(word);
    value->text = Copy(builder, text, length);
    return T_IDENTIFIER;
}

int PSSqlScanner::EscapeOpening(PSLimitChecker* checker, int token) {
    // Refused rather than taken as the end of the text, which would run a truncated statement.
    return checker->GetLexerFlag() ? token : T_INVALID_CHAR;
}

void PSSqlScanner::ThrowScannerFailure(const char*) {
    throw SESqlEngineException(Support::DiagState(64), u"MemAllocErr", -1, -1);
}

}  // namespace Orvex::SQLEngine
