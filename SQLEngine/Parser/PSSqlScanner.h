// PSSqlScanner: the token actions of the SQL scanner: what each lexical form hands to the grammar, and
// the checks the limit checker makes on it.
#pragma once

#include <cstddef>

union PS_YYSTYPE;
struct PS_YYLTYPE;

namespace Orvex::SQLEngine {

class PSLimitChecker;
class PSParseTreeBuilder;

class PSSqlScanner {
public:
    // The next token of the scanner state's statement (0 at its end), its text in value and its byte
    // columns in location. Defined by the generated scanner.
    static int Scan(PS_YYSTYPE* value, PS_YYLTYPE* location, void* scanner, PSParseTreeBuilder* builder,
                    PSLimitChecker* checker);

    // The rule actions. Each takes the matched bytes (which may hold NUL bytes) and returns the token.
    static int CharLiteral(PS_YYSTYPE* value, PSParseTreeBuilder* builder, PSLimitChecker* checker,
                           const char* text, std::size_t length);
    static int IntervalName(PS_YYSTYPE* value, PSParseTreeBuilder* builder, PSLimitChecker* checker,
                            const char* text, std::size_t length);
    static int TypeName(PS_YYSTYPE* value, PSLimitChecker* checker, const char* text, std::size_t length);
    static int Integer(PS_YYSTYPE* value, PSParseTreeBuilder* builder, const char* text, std::size_t length);
    static int Number(PS_YYSTYPE* value, PSParseTreeBuilder* builder, const char* text, std::size_t length,
                      int token);
    static int QuotedIdentifier(PS_YYSTYPE* value, PSParseTreeBuilder* builder, PSLimitChecker* checker,
                                const char* text, std::size_t length);
    static int Word(PS_YYSTYPE* value, PSParseTreeBuilder* builder, PSLimitChecker* checker, const char* text,
                    std::size_t length);
    // "{" and "--(*" open ODBC escapes, which a checker built without the lexer flag refuses.
    static int EscapeOpening(PSLimitChecker* checker, int token);

    // The scanner generator's fatal error: SESqlEngineException "MemAllocErr" instead of ending the process.
    [[noreturn]] static void ThrowScannerFailure(const char* message);
};

}  // namespace Orvex::SQLEngine
