// SESqlError: the descriptor of one engine SQL error: its diagnostic state and message key from the
// engine error table, and the row and column it concerns.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/SESqlErrorId.h"
#include "Support/DiagState.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class SESqlError {
public:
    // Row and column -1: the error concerns no particular row or column.
    explicit SESqlError(SESqlErrorId id);
    SESqlError(SESqlErrorId id, int64_t rowNumber, int32_t columnNumber);

    Support::DiagState GetDiagState() const { return m_diagState; }
    int64_t GetRowNumber() const { return m_rowNumber; }
    int32_t GetColumnNumber() const { return m_columnNumber; }
    const Support::orvex_wstring& GetMessageKey() const { return m_messageKey; }

    // The table row of an id, for callers that only need the key or the state.
    static Support::DiagState GetDiagStateOf(SESqlErrorId id);
    static const char* GetMessageKeyOf(SESqlErrorId id);

private:
    Support::DiagState m_diagState;
    int64_t m_rowNumber;
    int32_t m_columnNumber;
    Support::orvex_wstring m_messageKey;
};

}  // namespace Orvex::SQLEngine
