#include "SQLEngine/DSIExt/DSIExtNameKey.h"

#include <cstddef>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Orvex::SQLEngine {

std::u16string DSIExtNameKey::Make(const Support::orvex_wstring& name, bool caseSensitive) {
    const char16_t* buffer = name.GetConstBuffer();
    if (buffer == nullptr) {
        return std::u16string();
    }
    const int32_t length = name.GetLength();
    std::u16string key(buffer, static_cast<std::size_t>(length));
    if (caseSensitive) {
        return key;
    }
    // Most names are ASCII, whose default folding only lowers A to Z; the others go through ICU.
    for (char16_t& unit : key) {
        if (unit >= 0x80) {
            icu::UnicodeString folded(buffer, length);
            folded.foldCase(U_FOLD_CASE_DEFAULT);
            return std::u16string(folded.getBuffer(), static_cast<std::size_t>(folded.length()));
        }
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit + (u'a' - u'A'));
        }
    }
    return key;
}

}  // namespace Orvex::SQLEngine
