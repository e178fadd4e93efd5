// StringCipher: AES-256-CBC for short byte strings, keyed per call from a pass phrase and a salt.
#pragma once

#include <openssl/types.h>

#include <cstddef>
#include <string>

namespace Orvex::DriverSupport {

// Key and IV come from EVP_BytesToKey (SHA-1, 5 iterations) over the pass phrase and the salt, so a
// value written by one installation reads back only with the same pair. The pass phrase must have
// PASS_PHRASE_LENGTH bytes and the salt SALT_LENGTH bytes, or InvalidArgumentException is thrown
// before the cipher is touched. The key never outlives the call.
class StringCipher {
public:
    static constexpr std::size_t PASS_PHRASE_LENGTH = 32;
    static constexpr std::size_t SALT_LENGTH = 8;
    // EVP counts in int and adds up to a block of padding.
    static constexpr std::size_t MAX_INPUT_LENGTH = 2147483647 - 16;

    // The PKCS#7-padded cipher text; empty plain text gives empty text. Longer input than
    // MAX_INPUT_LENGTH, or a cipher failure, throws InvalidArgumentException.
    static std::string Encrypt(const std::string& plain, const std::string& passPhrase,
                               const std::string& salt);
    // Two upper-case hexadecimal digits per byte of Encrypt's result.
    static std::string EncryptToHex(const std::string& plain, const std::string& passPhrase,
                                    const std::string& salt);

    // False, with out untouched, when the cipher rejects the data: a length that is no multiple of
    // the block, or padding that does not check out (another key or salt, or damage). A failure never
    // hands back part of a plain text. Empty cipher text gives empty plain text.
    static bool Decrypt(const std::string& cipherText, const std::string& passPhrase, const std::string& salt,
                        std::string& out);
    // Hexadecimal of either case, then Decrypt. Malformed hexadecimal throws DSIException from the
    // hexadecimal decoder.
    static bool DecryptFromHex(const std::string& hex, const std::string& passPhrase, const std::string& salt,
                               std::string& out);

    // Derive key and IV from the first length bytes of passPhrase and the SALT_LENGTH bytes of salt,
    // and make context ready for AES-256-CBC in one direction; false when OpenSSL refuses.
    static bool InitEncryption(const unsigned char* passPhrase, int length, const unsigned char* salt,
                               EVP_CIPHER_CTX* context);
    static bool InitDecryption(const unsigned char* passPhrase, int length, const unsigned char* salt,
                               EVP_CIPHER_CTX* context);

    StringCipher() = delete;
};

}  // namespace Orvex::DriverSupport
