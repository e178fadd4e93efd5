#include "SQLEngine/DSIExt/DSIExtNameKey.h"

#include <cstddef>

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

namespace Orvex::SQLEngine {

std::u16string DSIExtNameKey::Make(const Support::orvex_wstring& name, bool caseSensitive) {
    const char16_t* buffer = name.GetConstBuffer();
    if (buffer == nullptr) {
        return std::u16string();
    }
    const int32_t length = name.GetLength();
    std::u16string key(static_cast<std::size_t>(length), u'\0');
    int32_t written = Write(buffer, length, caseSensitive, key.data(), length);
    if (written > length) {
        key.resize(static_cast<std::size_t>(written));
        written = Write(buffer, length, caseSensitive, key.data(), written);
    }
    key.resize(static_cast<std::size_t>(written));
    return key;
}

// A failure other than want of room gives the empty key, as a folding that could not be made has no text.
int32_t DSIExtNameKey::WriteFolded(const char16_t* units, int32_t length, char16_t* out, int32_t capacity) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t folded = u_strFoldCase(out, capacity, units, length, U_FOLD_CASE_DEFAULT, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status)) {
        return folded;
    }
    return 0;
}

}  // namespace Orvex::SQLEngine
