// ICodePageConverter: orvex_wstring to and from the driver manager's wide buffers.
#pragma once

#include <cstdint>

namespace Orvex::Support {

class orvex_wstring;

// Lengths are bytes when inBytes is set, else code units of the converter's encoding; -3 means
// NUL-terminated where a source length is taken.
class ICodePageConverter {
public:
    virtual ~ICodePageConverter() = default;

    // Writes whole characters and always a zero code unit when the size allows one; returns what
    // was written without the terminator. A negative size (-3 included: the buffer holds no text
    // yet) throws "ICUConvErrNotRecog".
    virtual int32_t ConvertToBuffer(const orvex_wstring& text, void* buffer, int32_t size, bool inBytes,
                                    bool& truncated) = 0;

    // The whole text without a terminator; 0 for NULL.
    virtual int32_t GetConvertedLength(const orvex_wstring& text, bool inBytes) = 0;

    virtual void ConvertFromBuffer(const void* source, int32_t length, bool inBytes,
                                   orvex_wstring& target) = 0;

    // Source text in the application's narrow (ANSI) encoding.
    virtual void ConvertFromNarrow(const char* source, int32_t byteLength, orvex_wstring& target) = 0;

    // An upper bound for the size the narrow text needs in this converter's encoding.
    virtual int64_t GetMaxBufferSize(const char* source, int32_t byteLength, bool inBytes,
                                     bool withTerminator) = 0;
};

}  // namespace Orvex::Support
