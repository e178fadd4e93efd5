// PSParseTreeBuilder: turns one SQL statement into a parse tree: runs the grammar over it, owns every
// node the grammar makes until the tree is handed over, and records the grammar's error report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SQLEngine/Parser/PSFlagType.h"
#include "SQLEngine/Parser/PSLiteralType.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "SQLEngine/Parser/PSParseErrorRecord.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class PSLexer;
class PSLimitChecker;
class PSParseNode;
class PSRootParseNode;

class PSParseTreeBuilder {
public:
    // Throws SEInvalidArgumentException without a limit checker, and the checker's exception for a
    // statement longer than the connection allows.
    // A statement holding a lone UTF-16 surrogate throws as CheckStatementText does.
    PSParseTreeBuilder(PSLimitChecker* limitChecker, const Support::orvex_wstring& statement);
    ~PSParseTreeBuilder();

    PSParseTreeBuilder(const PSParseTreeBuilder&) = delete;
    PSParseTreeBuilder& operator=(const PSParseTreeBuilder&) = delete;

    // A lone UTF-16 surrogate throws the syntax error PSParserException "ParsingFailure" naming it: the
    // UTF-8 text read in its stead would hold another character than the application wrote.
    static void CheckStatementText(const Support::orvex_wstring& statement);

    // Runs the whole parse, once per builder. Returns the tree, which the caller owns, or throws
    // PSParserException "ParsingFailure" with the statement marked "<<< ??? >>>" where the parse failed.
    Support::AutoPtr<PSRootParseNode> Parse();

    // The finished tree with every node made; null when no root was recorded.
    Support::AutoPtr<PSRootParseNode> TakeParseTree();

    PSLexer* GetLexer() { return m_lexer.get(); }
    PSLimitChecker* GetLimitChecker() { return m_limitChecker; }
    const PSParseErrorRecord& GetParseErrorRecord() const { return m_errorRecord; }
    // The statement as UTF-8: what the scanner reads and what its columns count.
    const std::string& GetStatementText() const { return m_statement; }

    void SetRoot(PSParseNode* root) { m_root = root; }

    // Zero-filled storage that stays valid until FreeTokenTexts or the builder's end.
    char* AllocateTokenText(std::size_t size);
    void FreeTokenTexts();

    // Grown parser stacks, freed with the builder: an exception that leaves the parser cannot leak them.
    // Null when the memory is not there.
    void* AllocateParserStack(std::size_t size) noexcept;

    // Destroys a node the builder made and forgets it; any other pointer is ignored.
    void DeleteNode(PSParseNode* node);

    // The grammar's report: message, and the last column of the lookahead token (a 1-based byte column,
    // so the failing token ends at byte lastColumn - 1). Forgets the root.
    void ReportParseError(int32_t lastColumn, const char* message);

    // Whether another '?' can get a number of its own: 65535 stands for an omitted call argument.
    bool HasParameterNumber() const { return m_nextParameterNumber < UINT16_MAX; }

    // The node makers of the grammar. Each registers the new node and returns it, or returns null when
    // memory runs out. Token texts are NUL-terminated UTF-8.
    PSParseNode* MakeNonTerminalNode(PSNonTerminalType type);
    PSParseNode* MakeNonTerminalNode1(PSNonTerminalType type, PSParseNode* child);
    PSParseNode* MakeNonTerminalNode2(PSNonTerminalType type, PSParseNode* first, PSParseNode* second);
    PSParseNode* MakeIdentifierNode(const char* text);
    PSParseNode* MakeLiteralNode(const char* text, PSLiteralType literalType);
    PSParseNode* MakeScalarFnNode(const char* name);
    PSParseNode* MakeParameterNode(uint16_t number);
    PSParseNode* MakeNextParameterNode();
    // Stands for an omitted procedure argument: number 65535 with the use-default flag.
    PSParseNode* MakeDefaultParameterNode();
    PSParseNode* MakeFlagNode(PSNonTerminalType type, PSFlagType value);
    PSParseNode* MakeNullNode();
    // A PS_NT_DATA_TYPE node holding the interval type. A precision counts only when it is a literal
    // (9 otherwise); PSParserException "LeadingPrecisionRangeError" outside 1..9 and
    // "FractionalPrecisionRangeError" above 9.
    PSParseNode* MakeIntervalDataTypeNode(int32_t intervalKind, PSParseNode* leadingPrecision,
                                          PSParseNode* fractionalPrecision);
    // value is the interval's string literal with its quotes; sign, when a literal, goes in front.
    PSParseNode* MakeIntervalLiteralNode(PSLiteralType literalType, PSParseNode* sign, PSParseNode* value,
                                         PSParseNode* leadingPrecision, PSParseNode* fractionalPrecision);

private:
    template <class Node, class... Args>
    PSParseNode* Register(Args&&... args);
    const Support::orvex_wstring& ConvertTokenText(const char* text);
    int32_t ReadPrecision(PSParseNode* precision) const;
    void CheckPrecisions(int32_t leading, int32_t fractional) const;

    PSParseNode* m_root = nullptr;
    Support::AutoPtr<PSLexer> m_lexer;
    std::vector<PSParseNode*> m_nodes;
    uint16_t m_nextParameterNumber = 1;
    std::string m_statement;
    Support::orvex_wstring m_tokenText;
    PSLimitChecker* m_limitChecker;
    PSParseErrorRecord m_errorRecord;
    // Token texts are carved from blocks, since a statement asks for one text per token.
    std::vector<std::unique_ptr<char[]>> m_tokenTextBlocks;
    std::size_t m_tokenTextBlockUsed = 0;
    std::size_t m_tokenTextBlockSize = 0;
    std::vector<std::unique_ptr<char[]>> m_parserStacks;
};

}  // namespace Orvex::SQLEngine
