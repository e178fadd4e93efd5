// ICUStringConverter: the process's string converter, with a pool of ICU converters per encoding.
#pragma once

#include <array>

#include <unicode/ucnv.h>

#include "Support/AutoPtr.h"
#include "Support/IStringConverter.h"
#include "Support/UConverterPool.h"

namespace Orvex::Support {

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

    // Every ICU job takes one converter and gives it back, also when it throws (see Lease).
    UConverter* AcquireConverter(EncodingType encoding);
    void ReleaseConverter(EncodingType encoding, UConverter* converter);

private:
    // Throws "EncodingNotRecog" for a value outside the table.
    UConverterPool& PoolFor(EncodingType encoding);

    std::array<AutoPtr<UConverterPool>, ENC_COUNT> m_pools;
};

}  // namespace Orvex::Support
