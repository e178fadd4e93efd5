#include "Support/WholeCharacterEncoder.h"

#include <cstring>

#include "Support/ConverterError.h"

namespace Orvex::Support {

int32_t EncodeWholeCharacters(UConverter* converter, const char16_t* text, int32_t length, char* target,
                              int32_t capacity, int32_t maxBytesPerChar, bool& complete) {
    char* position = target;
    char* const limit = target + capacity;
    const UChar* source = text;
    const UChar* const end = text + length;
    complete = false;

    if (capacity > maxBytesPerChar) {
        // Stopping maxBytesPerChar short of the end leaves room for the rest of a character that
        // the bulk call cuts, so the drain below cannot overflow.
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &position, limit - maxBytesPerChar, &source, end, nullptr, true, &status);
        if (U_SUCCESS(status)) {
            complete = true;
            return static_cast<int32_t>(position - target);
        }
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            ThrowConverterError("ICUConvErrNotRecog");
        }
        status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &position, limit, &source, source, nullptr, false, &status);
        if (U_FAILURE(status)) {
            ThrowConverterError("ICUConvErr");
        }
    }

    for (;;) {
        char* const before = position;
        const bool last = source == end;
        // One code unit per call: a lead surrogate alone writes nothing, its trail writes the pair.
        const UChar* const next = last ? source : source + 1;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &position, limit, &source, next, nullptr, last, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            std::memset(before, 0, static_cast<size_t>(limit - before));
            return static_cast<int32_t>(before - target);
        }
        if (U_FAILURE(status)) {
            ThrowConverterError("ICUConvErrNotRecog");
        }
        if (last) {
            complete = true;
            return static_cast<int32_t>(position - target);
        }
        if (position == limit && source < end) {
            return static_cast<int32_t>(position - target);
        }
    }
}

}  // namespace Orvex::Support
