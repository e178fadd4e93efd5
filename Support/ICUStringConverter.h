// ICUStringConverter: the process's string converter, with a pool of ICU converters per encoding.
#pragma once

#include <array>

#include <unicode/ucnv.h>

#include "Support/AutoPtr.h"
#include "Support/IStringConverter.h"
#include "Support/UConverterPool.h"

namespace Orvex::Support {

// Each job takes a converter of its own from the encoding's pool, so threads never share one and
// steady work opens none; UTF-8, the common case, needs no converter at all.
class ICUStringConverter : public IStringConverter {
public:
    ICUStringConverter();
    ~ICUStringConverter() override;

    void ConvertToWString(const void* source, int32_t byteLength, EncodingType encoding,
                          orvex_wstring& target) override;
    int32_t GetConvertedLength(const orvex_wstring& text, EncodingType encoding) override;
    int32_t ConvertFromWString(const orvex_wstring& text, void* buffer, int32_t bufferLength,
                               EncodingType encoding, bool& truncated) override;
    int64_t GetEncodedByteLength(const void* text, EncodingType encoding) override;
    bool WidenBytes(const char* bytes, int32_t count, void* target, int32_t targetLength,
                    EncodingType encoding) override;
    bool NarrowCodeUnits(const void* units, int32_t byteLength, EncodingType encoding, char* target,
                         int32_t targetLength) override;

    // Lends an ICU converter of the encoding's pool for one job (the buffer converters hold theirs for
    // their lifetime); it must come back in its initial state. Throws "EncodingNotRecog" or
    // "ICUCreateUConverterErr".
    UConverter* AcquireConverter(EncodingType encoding);
    void ReleaseConverter(EncodingType encoding, UConverter* converter);

private:
    // Throws "EncodingNotRecog" for a value outside the table.
    UConverterPool& PoolFor(EncodingType encoding);

    std::array<AutoPtr<UConverterPool>, ENC_COUNT> m_pools;
};

}  // namespace Orvex::Support
