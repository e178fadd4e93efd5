// ThrowEngineStoreError: the one way the engine-backed test store refuses a call, with a state, a native
// error code and a finished message (the store has no message files).
#pragma once

#include <cstdint>
#include <string>

#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

namespace Orvex::EngineTestStore {

// The store's native error codes, one per refusal, so that an application can tell them apart as it
// does the driver's own.
enum class EngineStoreErrorCode : int32_t {
    BadSwitchValue = 1,
    TableExists = 2,
    NoSuchTable = 3,
    BadProcedureCall = 4,
    SeekDoesNotFit = 5,
    NoIndexEntry = 6,
    UnknownIndexOption = 7,
    UnorderableIndexColumn = 8,
    TableDropped = 9,
    NoSuchColumn = 10,
    ForeignIndex = 11,
    NoIndexBookmarks = 12,
    DuplicateUniqueKey = 13,
};

// The text reads as the driver's messages from message files do: vendor and component in brackets,
// then the native code in parentheses.
[[noreturn]] inline void ThrowEngineStoreError(EngineStoreErrorCode code, const char* state,
                                               const std::u16string& text) {
    const int32_t native = static_cast<int32_t>(code);
    const Support::orvex_wstring number(std::to_string(native));
    const std::u16string message = u"[Orvex][EngineTestStore] (" + number.GetAsWString() + u") " + text;
    throw Support::ErrorException(Support::ErrorException::PreformattedMessage{}, Support::SQLState(state),
                                  native, Support::orvex_wstring(message.c_str()));
}

}  // namespace Orvex::EngineTestStore
