// Base64: the standard base64 form (RFC 4648 alphabet, "=" padding, no line breaks) of HTTP
// credentials and Kerberos tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvex::ThriftExtension {

// Zero bytes leave output as it was; otherwise output is replaced.
void Base64Encode(const uint8_t* bytes, size_t length, std::string& output);

// Replaces text by the base64 form of its bytes.
void Base64EncodeInPlace(std::string& text);

}  // namespace Orvex::ThriftExtension
