// DSIExtNameKey: the form in which names that compare equal, with or without case, are the same text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "Support/AsciiCase.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtNameKey {
public:
    DSIExtNameKey() = delete;

    // The name itself when case counts, else its default case folding: two names give one key exactly
    // when IsEqual with that case rule says they are equal. NULL gives the empty key. Keys are made
    // once and compared often, where each comparison without case would fold both names again.
    static std::u16string Make(const Support::orvex_wstring& name, bool caseSensitive);

    // The same key for length units, written to out, which has room for capacity units (at least
    // length); answers the key's length. Folding may lengthen a name that is not ASCII: when the key
    // needs more than capacity, the answer says how much, and the caller writes it again with that room.
    // Inline, as symbol tables key every column name of every table a statement opens: most names are
    // ASCII, whose default folding only lowers A to Z.
    static int32_t Write(const char16_t* units, int32_t length, bool caseSensitive, char16_t* out,
                         int32_t capacity) {
        if (caseSensitive) {
            std::copy_n(units, length, out);
            return length;
        }
        for (int32_t i = 0; i < length; ++i) {
            if (units[i] >= 0x80) {
                return WriteFolded(units, length, out, capacity);
            }
            out[i] = Support::ToLowerAscii(units[i]);
        }
        return length;
    }

private:
    // Full default case folding through ICU.
    static int32_t WriteFolded(const char16_t* units, int32_t length, char16_t* out, int32_t capacity);
};

}  // namespace Orvex::SQLEngine
