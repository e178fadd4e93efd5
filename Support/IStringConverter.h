// IStringConverter: conversion between bytes in any EncodingType and orvex_wstring, as the Platform offers
// it.
#pragma once

#include <cstdint>

#include "Support/EncodingType.h"

namespace Orvex::Support {

class orvex_wstring;

class IStringConverter {
public:
    virtual ~IStringConverter() = default;

    // Installs the decoded text as target's storage (orvex_wstring::AdoptStorage); a null source makes
    // target NULL, a length of 0 empty. byteLength may be orvex_wstring::NTS. On failure target keeps
    // its old text.
    virtual void ConvertToWString(const void* source, int32_t byteLength, EncodingType encoding,
                                  orvex_wstring& target) = 0;

    // Bytes the text takes in the encoding, without a terminator; 0 for NULL.
    virtual int32_t GetConvertedLength(const orvex_wstring& text, EncodingType encoding) = 0;

    // Returns the full encoded length, which exceeds bufferLength when the text was cut.
    virtual int32_t ConvertFromWString(const orvex_wstring& text, void* buffer, int32_t bufferLength,
                                       EncodingType encoding, bool& truncated) = 0;

    virtual int64_t GetEncodedByteLength(const void* text, EncodingType encoding) = 0;

    // Each byte becomes one code unit of the encoding's width, then a zero code unit.
    virtual bool WidenBytes(const char* bytes, int32_t count, void* target, int32_t targetLength,
                            EncodingType encoding) = 0;

    // The low-order byte of each code unit, then a zero byte; false when a non-zero byte was dropped
    // or the target is too small.
    virtual bool NarrowCodeUnits(const void* codeUnits, int32_t byteLength, EncodingType encoding,
                                 char* target, int32_t targetLength) = 0;
};

// The string converter of the live Platform, or null before one exists (orvex_wstring then converts
// through ICU directly). The Platform sets it when it is made and clears it when it is destroyed.
IStringConverter* GetPlatformStringConverter() noexcept;
void SetPlatformStringConverter(IStringConverter* converter) noexcept;

}  // namespace Orvex::Support
