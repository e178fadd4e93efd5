// TextTranscoder: character data re-encoded from one encoding into a bounded target, the routine that
// every transcoding converter shares.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class TextTranscoder {
public:
    struct Outcome {
        // Bytes written into the target: whole characters only, no terminator.
        int64_t written = 0;
        // Bytes the whole source takes in the target encoding; above written only when the text was cut.
        int64_t fullLength = 0;
        // StrRightTrunc when not all of the source fitted, HY090 for a source longer than the buffer
        // converters can take; null otherwise.
        AutoPtr<ConversionResult> result;
    };

    // Converts sourceLength bytes at source into at most room bytes at target. The text is never cut
    // inside a character. The buffer converters' failures pass through as exceptions
    // ("EncodingNotRecog", "ICUCreateUConverterErr", "ICUConvErrNotRecog", "InvalidNumCodePtInBuffer");
    // the target may then hold part of the text.
    //
    // Runs once per value, so it opens no ICU converter per call: each thread keeps the buffer
    // converters of the few encoding pairs it used last and reuses them.
    static Outcome Transcode(const void* source, int64_t sourceLength, EncodingType sourceEncoding,
                             void* target, int64_t room, EncodingType targetEncoding);

    // The most bytes a value can take in the buffer converters, as source and as target.
    static constexpr int64_t MAX_BUFFER_BYTES = 0x7FFFFFFF;
};

}  // namespace Orvex::Support
