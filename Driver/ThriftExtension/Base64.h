// Base64: the standard base64 form (RFC 4648 alphabet, "=" padding, no line breaks) of HTTP
// credentials and Kerberos tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::ThriftExtension {

// Zero bytes leave output as it was; otherwise output is replaced.
void Base64Encode(const uint8_t* bytes, size_t length, std::string& output);

// Replaces text by the base64 form of its bytes.
void Base64EncodeInPlace(std::string& text);

// The bytes of a base64 text with or without padding; false (output unspecified) for any other text.
bool Base64Decode(const std::string& text, std::vector<unsigned char>& output);

}  // namespace Orvex::ThriftExtension
