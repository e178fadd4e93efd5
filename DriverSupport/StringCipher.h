// StringCipher: AES-256-CBC for short byte strings, keyed per call from a pass phrase and a salt.
#pragma once

#include <string>

namespace Orvex::SparkODBC {

// Key and IV come from EVP_BytesToKey (SHA-1, 5 iterations) over the pass phrase and the salt, so a
// value written by one installation reads back only with the same pair.
class StringCipher {
public:
    static constexpr size_t PASS_PHRASE_LENGTH = 32;
    static constexpr size_t SALT_LENGTH = 8;

    // Upper-case hexadecimal of the PKCS#7-padded cipher text; empty plain text gives empty text.
    // The pass phrase must have PASS_PHRASE_LENGTH bytes and the salt SALT_LENGTH bytes, or
    // InvalidArgumentException is thrown.
    static std::string EncryptToHex(const std::string& plain, const std::string& passPhrase,
                                    const std::string& salt);

    // Hexadecimal of either case. False when the cipher rejects the data (a length that is no
    // multiple of the block, or padding that does not check out: another key, or damage), with out
    // untouched. Malformed hexadecimal throws DSIException from the hexadecimal decoder.
    static bool DecryptFromHex(const std::string& hex, const std::string& passPhrase, const std::string& salt,
                               std::string& out);

    StringCipher() = delete;
};

}  // namespace Orvex::SparkODBC
