#include "Driver/ThriftExtension/Base64.h"

namespace Orvex::ThriftExtension {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
static_assert(sizeof kAlphabet == 65);

}  // namespace

void Base64Encode(const uint8_t* bytes, size_t length, std::string& output) {
    if (length == 0) {
        return;
    }
    output.assign((length + 2) / 3 * 4, '=');
    size_t out = 0;
    for (size_t i = 0; i < length; i += 3) {
        const size_t left = length - i;
        const uint32_t group = static_cast<uint32_t>(bytes[i]) << 16 |
                               (left > 1 ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0) |
                               (left > 2 ? bytes[i + 2] : 0);
        output[out] = kAlphabet[group >> 18 & 63];
        output[out + 1] = kAlphabet[group >> 12 & 63];
        if (left > 1) {
            output[out + 2] = kAlphabet[group >> 6 & 63];
        }
        if (left > 2) {
            output[out + 3] = kAlphabet[group & 63];
        }
        out += 4;
    }
}

bool Base64Decode(const std::string& text, std::vector<unsigned char>& output) {
    size_t length = text.size();
    while (length > 0 && text[length - 1] == '=' && text.size() - length < 2) {
        --length;
    }
    if (length % 4 == 1) {
        return false;
    }
    output.clear();
    output.reserve(length / 4 * 3 + 2);
    uint32_t group = 0;
    int bits = 0;
    for (size_t i = 0; i < length; ++i) {
        const char* found = std::char_traits<char>::find(kAlphabet, 64, text[i]);
        if (found == nullptr) {
            return false;
        }
        group = group << 6 | static_cast<uint32_t>(found - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            output.push_back(static_cast<unsigned char>(group >> bits & 0xFF));
        }
    }
    return true;
}

void Base64EncodeInPlace(std::string& text) {
    const std::string bytes = text;
    Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text);
}

}  // namespace Orvex::ThriftExtension
