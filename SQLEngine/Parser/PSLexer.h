// PSLexer: the scanner state of one parse, over a private copy of the statement's UTF-8 text.
#pragma once

#include <string>

struct yy_buffer_state;

namespace Orvex::SQLEngine {

class PSLexer {
public:
    PSLexer() = default;
    ~PSLexer();

    PSLexer(const PSLexer&) = delete;
    PSLexer& operator=(const PSLexer&) = delete;

    // Makes the scanner state and its one input buffer over text; the scanner never reads a file.
    // PSParserLogicException "LexerScannerInitFail" when the state cannot be made.
    void Initialize(const std::string& text);

    // What the grammar hands to every scanner call.
    void* GetScanner() const { return m_scanner; }

private:
    yy_buffer_state* m_buffer = nullptr;
    void* m_scanner = nullptr;
    std::string m_text;
};

}  // namespace Orvex::SQLEngine
