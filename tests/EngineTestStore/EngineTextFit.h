// EngineTextFit: how much of a character value a column of n characters keeps when it is assigned.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/TrailingBlankTrimmer.h"

namespace Orvex::EngineTestStore {

// A column length counts characters, not bytes or code units; excess blanks are dropped without
// error, any other excess is a cut.
class EngineTextFit {
public:
    explicit EngineTextFit(Support::EncodingType encoding);

    // The bytes the column keeps: all of them for a value of at most `characters` characters, else
    // its first `characters` characters. isCut says whether anything but blanks was dropped.
    uint32_t GetKeptLength(const void* bytes, uint32_t length, uint64_t characters, bool& isCut);

private:
    // Whether the code unit at `bytes` begins a character.
    bool StartsCharacter(const unsigned char* bytes) const;

    uint8_t m_unitWidth = 1;
    uint8_t m_lowBytePosition = 0;
    bool m_isUtf8 = false;
    Support::AutoPtr<Support::TrailingBlankTrimmer> m_trimmer;
};

}  // namespace Orvex::EngineTestStore
