#include "Support/SQLState.h"

#include <cstring>

namespace Orvex::Support {

SQLState::SQLState(const char* text) noexcept {
    if (text == nullptr) {
        text = "00000";
    }
    for (int i = 0; i < 5 && text[i] != '\0'; ++i) {
        m_state[i] = text[i];
    }
}

bool SQLState::IsSet() const noexcept {
    for (char c : m_state) {
        if (c != '\0') {
            return true;
        }
    }
    return false;
}

bool SQLState::operator==(const SQLState& other) const noexcept {
    return std::memcmp(m_state, other.m_state, sizeof(m_state)) == 0;
}

}  // namespace Orvex::Support
