// EncodingType: the numbering of the byte encodings the system converts between, the name table and the
// lookups by name.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Support {

// Values 0 to 93 name encodings; the numbering is fixed because settings and other layers store it.
using EncodingType = int32_t;

constexpr EncodingType ENC_DETECT = -1;  // only as the argument of orvex_wstring::InitializeAnsiEncoding
constexpr EncodingType ENC_UTF8 = 0;
constexpr EncodingType ENC_UTF16_LE = 1;
constexpr EncodingType ENC_UTF16_BE = 2;
constexpr EncodingType ENC_UTF32_LE = 3;
constexpr EncodingType ENC_UTF32_BE = 4;
constexpr EncodingType ENC_LATIN1 = 5;
constexpr EncodingType ENC_CP1252 = 6;
constexpr EncodingType ENC_US_ASCII = 7;
constexpr EncodingType ENC_ISO_646_IRV = 20;
constexpr EncodingType ENC_WINDOWS_949 = 91;
constexpr EncodingType ENC_LAST = 93;
constexpr int32_t ENC_COUNT = 94;

// The ICU converter name of the encoding, with static lifetime. Values outside 0 to 93 give null.
const char* GetEncodingName(EncodingType encoding);

// Fills the name map; the first lookup calls it, so callers need not.
void RegisterEncodingNames();

// Finds the encoding by name, ignoring the case of ASCII letters, then through ICU's aliases of the
// name. Throws ErrorException "EncodingNotRecog" when nothing matches.
EncodingType GetEncodingFromName(const std::string& name);

// The encoding of ICU's default converter; throws as GetEncodingFromName.
EncodingType GetSystemDefaultEncoding();

// Bytes before the terminating zero code unit of the encoding's width, terminator not counted.
int64_t GetEncodedByteLength(const void* text, EncodingType encoding);

// Throws ErrorException "EncodingNotRecog" unless the value names an encoding (0 to 93).
void CheckEncodingType(EncodingType encoding);

}  // namespace Orvex::Support
