// SQLState: five SQLSTATE characters and a NUL in one 8-byte value; all zero means none is set.
#pragma once

namespace Orvex::Support {

class SQLState {
public:
    SQLState() noexcept = default;
    // At most the first five characters; a null text gives "00000".
    explicit SQLState(const char* text) noexcept;

    bool IsSet() const noexcept;
    // NUL-terminated; empty when none is set.
    const char* GetText() const noexcept { return m_state; }

    bool operator==(const SQLState& other) const noexcept;
    bool operator!=(const SQLState& other) const noexcept { return !(*this == other); }

private:
    char m_state[8] = {};
};

static_assert(sizeof(SQLState) == 8);

}  // namespace Orvex::Support
