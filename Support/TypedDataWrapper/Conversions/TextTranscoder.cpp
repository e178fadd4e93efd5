#include "Support/TypedDataWrapper/Conversions/TextTranscoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <unicode/ustring.h>

#include "Support/ConverterError.h"
#include "Support/IEncodingConverter.h"
#include "Support/StringConverterFactory.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"

namespace Orvex::Support {
namespace {

// A fetch loop sees one or two encoding pairs; a few more cover a session that mixes column types.
constexpr size_t kCachedPairs = 4;

struct CachedConverter {
    EncodingType source = ENC_DETECT;
    EncodingType target = ENC_DETECT;
    AutoPtr<IEncodingConverter> converter;
};

// Per thread, so that one converter object may serve many threads at once without a lock. The
// converters open their own ICU converters instead of borrowing the Platform's pools: a thread may
// outlive the Platform, and its cache is destroyed only when the thread ends.
struct ConverterCache {
    std::array<CachedConverter, kCachedPairs> slots;
    size_t nextVictim = 0;

    CachedConverter& Find(EncodingType source, EncodingType target) {
        for (CachedConverter& slot : slots) {
            if (slot.converter && slot.source == source && slot.target == target) {
                return slot;
            }
        }
        CachedConverter& slot = slots[nextVictim];
        nextVictim = (nextVictim + 1) % kCachedPairs;
        // Made before the slot is touched, so that a failure leaves the cache as it was.
        AutoPtr<IEncodingConverter> made = StringConverterFactory().CreateConverter(source, target, false);
        slot.converter = std::move(made);
        slot.source = source;
        slot.target = target;
        return slot;
    }
};

thread_local ConverterCache t_cache;

#if U_IS_BIG_ENDIAN
constexpr EncodingType kTextTranscoderNativeUtf16 = ENC_UTF16_BE;
#else
constexpr EncodingType kTextTranscoderNativeUtf16 = ENC_UTF16_LE;
#endif

// UTF-8 column data into a native UTF-16 buffer, the usual fetch: when the whole value fits, ICU's
// string call writes the buffer directly, with the substitutions the buffer converters make, and spares
// the value the per-value bookkeeping of a converter. No character can be cut when all fit.
bool IsUtf8IntoNativeUtf16(EncodingType in_source, EncodingType in_target, const void* in_buffer) {
    return in_source == ENC_UTF8 && in_target == kTextTranscoderNativeUtf16 &&
           reinterpret_cast<uintptr_t>(in_buffer) % alignof(UChar) == 0;
}

// The UTF-16 code units of the text, counted without writing; -1 when ICU cannot tell.
int64_t CountUtf16Units(const void* in_source, int64_t in_length) {
    int32_t units = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(nullptr, 0, &units, static_cast<const char*>(in_source),
                         static_cast<int32_t>(in_length), 0xFFFD, nullptr, &status);
    return (U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR) ? units : -1;
}

// What the rest of a cut value would take: converted into scratch space and counted, never stored.
int64_t CountRemaining(IEncodingConverter& converter) {
    char scratch[1024];
    int64_t count = 0;
    while (converter.HasPendingInput()) {
        converter.SetTarget(scratch, static_cast<int32_t>(sizeof scratch));
        const int32_t produced = converter.Convert(true);
        if (produced <= 0) {
            // Nothing fits even an empty scratch buffer: a converter fault, not a reason to spin.
            break;
        }
        count += produced;
    }
    return count;
}

}  // namespace

TextTranscoder::Outcome TextTranscoder::Transcode(const void* source, int64_t sourceLength,
                                                  EncodingType sourceEncoding, void* target, int64_t room,
                                                  EncodingType targetEncoding) {
    Outcome outcome;
    if (sourceLength < 0 || sourceLength > MAX_BUFFER_BYTES) {
        outcome.result = ConversionFrame::CreateInvalidInputLength();
        return outcome;
    }
    if (target == nullptr || room < 0) {
        room = 0;
    }
    // A larger room is never needed in full by a source the converters can take whole, and a cut
    // at this bound is reported like any other.
    room = std::min(room, MAX_BUFFER_BYTES);

    // A value that may not fit is measured first: counting is cheap beside the careful conversion that
    // a cut needs, and most values fit.
    bool straight = false;
    if (IsUtf8IntoNativeUtf16(sourceEncoding, targetEncoding, target)) {
        if (sourceLength * 2 <= room) {
            straight = true;
        } else {
            const int64_t units = CountUtf16Units(source, sourceLength);
            straight = units >= 0 && units * 2 <= room;
        }
    }
    if (straight) {
        int32_t units = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(static_cast<UChar*>(target), static_cast<int32_t>(room / 2), &units,
                             static_cast<const char*>(source), static_cast<int32_t>(sourceLength), 0xFFFD,
                             nullptr, &status);
        if (U_FAILURE(status)) {
            ThrowConverterError("ICUConvErrNotRecog");
        }
        outcome.written = outcome.fullLength = static_cast<int64_t>(units) * 2;
        return outcome;
    }

    CachedConverter& slot = t_cache.Find(sourceEncoding, targetEncoding);
    IEncodingConverter& converter = *slot.converter;
    try {
        converter.SetSource(source, static_cast<int32_t>(sourceLength));
        converter.SetTarget(target, static_cast<int32_t>(room));
        outcome.written = converter.Convert(true);
        outcome.fullLength = outcome.written;
        if (converter.HasPendingInput()) {
            outcome.fullLength += CountRemaining(converter);
            if (converter.HasPendingInput()) {
                converter.Reset();
            }
            outcome.result = ConversionResult::CreateStrRightTrunc();
        }
    } catch (...) {
        // A converter that failed half-way is not trusted with the next value.
        slot.converter.reset();
        throw;
    }
    return outcome;
}

}  // namespace Orvex::Support
