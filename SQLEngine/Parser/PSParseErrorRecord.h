// PSParseErrorRecord: what the grammar reported when it rejected a statement; the parse entry builds the
// syntax error from it, and PSParserException carries a copy.
#pragma once

#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

struct PSParseErrorRecord {
    bool failed = false;
    bool hasParserMessage = false;
    // The grammar's own text: "syntax error" or "memory exhausted".
    Support::orvex_wstring parserMessage{u""};
    // The last column of the token location at the report, a byte offset in the UTF-8 statement.
    int32_t errorColumn = 0;
};

}  // namespace Orvex::SQLEngine
