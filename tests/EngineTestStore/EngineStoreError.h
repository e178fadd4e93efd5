// ThrowEngineStoreError: the one way the engine-backed test store refuses a call, with a state and a
// finished message (the store has no message files).
#pragma once

#include <string>

#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

namespace Orvex::EngineTestStore {

[[noreturn]] inline void ThrowEngineStoreError(const char* state, const std::u16string& text) {
    throw Support::ErrorException(Support::ErrorException::PreformattedMessage{}, Support::SQLState(state), 0,
                                  Support::orvex_wstring(text.c_str()));
}

}  // namespace Orvex::EngineTestStore
