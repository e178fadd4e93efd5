// PSGrammarSupport: the work of the grammar's actions that takes more than a line: node making with
// children, LIMIT folding, the checks on TOP and LIMIT values and on the words of the ODBC escapes.
#pragma once

#include <initializer_list>

#include "SQLEngine/Parser/PSLiteralType.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class PSLimitChecker;
class PSParseNode;
class PSParseTreeBuilder;

class PSGrammarSupport {
public:
    enum class Outcome { Done, SyntaxError, Abandon };

    using NameCheck = void (PSLimitChecker::*)(const Support::orvex_wstring&) const;

    // A non-terminal with the children in order; null when any child is null or memory runs out.
    static PSParseNode* Make(PSParseTreeBuilder* builder, PSNonTerminalType type);
    static PSParseNode* Make(PSParseTreeBuilder* builder, PSNonTerminalType type,
                             std::initializer_list<PSParseNode*> children);

    // Appends child to list and returns list; null when child is null.
    static PSParseNode* Append(PSParseNode* list, PSParseNode* child);

    static PSParseNode* ChildAt(PSParseNode* node, int index);

    // Runs one of the checker's name-length checks on a UTF-8 token text.
    static void CheckName(PSParseTreeBuilder* builder, NameCheck check, const char* text);

    // Moves the LIMIT value limit (a null node or a PS_NT_LIMIT) into the TOP place of the SELECT query.
    // SyntaxError when query is no plain SELECT; SESqlErrorException TopAndLimit when it has a TOP.
    static Outcome FoldLimit(PSParseTreeBuilder* builder, PSParseNode* query, PSParseNode* limit);

    // Whether a PS_NT_LIMIT or PS_NT_SELECT_LIMIT holds an unsigned integer or a parameter marker.
    static bool IsLimitValue(PSParseNode* limit);

    // ASCII letters match either case.
    static bool IsWord(const char* text, const char* word);

    // The four words of the long escape form's header: vendor(...), product(ODBC).
    static bool IsVendorHeader(const char* vendorKeyword, const char* vendorName, const char* productKeyword,
                               const char* productName);

    // The node and literal types of the escape literal the letter names (d, t, ts, guid); false for
    // any other word.
    static bool FindEscapeLiteral(const char* letter, PSNonTerminalType& nodeType,
                                  PSLiteralType& literalType);
};

}  // namespace Orvex::SQLEngine
