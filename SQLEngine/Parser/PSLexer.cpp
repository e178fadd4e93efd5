#include "SQLEngine/Parser/PSLexer.h"

#include <climits>

#include "SQLEngine/Parser/PSParserLogicException.h"

// The generated scanner's entry points (C++ linkage: it is compiled as C++).
int ps_yylex_init(void** scanner);
yy_buffer_state* ps_yy_scan_bytes(const char* bytes, int length, void* scanner);
void ps_yy_delete_buffer(yy_buffer_state* buffer, void* scanner);
int ps_yylex_destroy(void* scanner);

namespace Orvex::SQLEngine {

PSLexer::~PSLexer() {
    if (m_buffer != nullptr && m_scanner != nullptr) {
        ps_yy_delete_buffer(m_buffer, m_scanner);
    }
    if (m_scanner != nullptr) {
        ps_yylex_destroy(m_scanner);
    }
}

void PSLexer::Initialize(const std::string& text) {
    m_text = text;
    // The scanner counts in int, and its buffer adds two NUL bytes.
    if (m_text.size() > static_cast<std::size_t>(INT_MAX - 2) || ps_yylex_init(&m_scanner) != 0) {
        m_scanner = nullptr;
        throw PSParserLogicException(u"LexerScannerInitFail");
    }
    // Counted, never NUL-terminated: a NUL inside the statement is a character the grammar refuses,
    // not the end of the statement.
    m_buffer = ps_yy_scan_bytes(m_text.data(), static_cast<int>(m_text.size()), m_scanner);
}

}  // namespace Orvex::SQLEngine
