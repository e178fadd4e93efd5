// ICUCodePageConverter: the default-encoding converter for the driver manager's wide buffers.
#pragma once

#include <cstdint>

#include "Support/EncodingType.h"
#include "Support/ICodePageConverter.h"
#include "Support/UConverterPool.h"

namespace Orvex::Support {

class IStringConverter;

// Keeps the driver manager encoding in force when it was made. Conversions of different threads
// run side by side, each on a converter of its own from a small pool; a converter goes back to the
// pool only in its initial state, so a truncated call never leaks into the next one.
class ICUCodePageConverter : public ICodePageConverter {
public:
    // Decoding goes through stringConverter, which must outlive this object. Throws
    // "ICUCreateUConverterErr" when ICU cannot open the encoding.
    explicit ICUCodePageConverter(IStringConverter& stringConverter);
    ~ICUCodePageConverter() override;

    int32_t ConvertToBuffer(const orvex_wstring& text, void* buffer, int32_t size, bool inBytes,
                            bool& truncated) override;
    int32_t GetConvertedLength(const orvex_wstring& text, bool inBytes) override;
    void ConvertFromBuffer(const void* source, int32_t length, bool inBytes, orvex_wstring& target) override;
    void ConvertFromNarrow(const char* source, int32_t byteLength, orvex_wstring& target) override;
    int64_t GetMaxBufferSize(const char* source, int32_t byteLength, bool inBytes,
                             bool withTerminator) override;

    EncodingType GetEncoding() const { return m_encoding; }

private:
    IStringConverter& m_stringConverter;
    EncodingType m_encoding;
    int32_t m_codeUnitWidth;
    int32_t m_maxCodeUnitsPerChar;
    int32_t m_maxBytesPerChar;
    UConverterPool m_pool;
};

}  // namespace Orvex::Support
