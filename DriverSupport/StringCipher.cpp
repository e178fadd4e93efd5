#include "DriverSupport/StringCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "DSI/DSIDataUtilities.h"
#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DriverSupport {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

[[noreturn]] void ThrowCipherArgument(int line) {
    std::vector<Support::orvex_wstring> parameters{Support::orvex_wstring("StringCipher"),
                                                   Support::NumberConverter::ConvertInt64ToWString(line)};
    throw Support::InvalidArgumentException(Support::SupportError(Support::SE_INVALID_ARGUMENT), parameters);
}

void CheckKeyMaterial(const std::string& passPhrase, const std::string& salt) {
    if (passPhrase.size() != StringCipher::PASS_PHRASE_LENGTH || salt.size() != StringCipher::SALT_LENGTH) {
        ThrowCipherArgument(__LINE__);
    }
}

const unsigned char* CipherBytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

bool InitCipher(const unsigned char* passPhrase, int length, const unsigned char* salt,
                EVP_CIPHER_CTX* context, bool encrypt) {
    unsigned char key[32];
    unsigned char iv[16];
    const EVP_CIPHER* cipher = EVP_aes_256_cbc();
    const bool ready = context != nullptr && passPhrase != nullptr && salt != nullptr && length > 0 &&
                       EVP_BytesToKey(cipher, EVP_sha1(), salt, passPhrase, length, 5, key, iv) ==
                           static_cast<int>(sizeof(key)) &&
                       EVP_CIPHER_CTX_reset(context) == 1 &&
                       EVP_CipherInit_ex(context, cipher, nullptr, key, iv, encrypt ? 1 : 0) == 1;
    OPENSSL_cleanse(key, sizeof(key));
    OPENSSL_cleanse(iv, sizeof(iv));
    return ready;
}

// Runs the whole input through a context made ready for one direction; false when the cipher refuses
// it, with whatever it had produced wiped.
bool RunCipher(const std::string& input, const std::string& passPhrase, const std::string& salt, bool encrypt,
               std::string& out) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || !InitCipher(CipherBytes(passPhrase), static_cast<int>(passPhrase.size()),
                                CipherBytes(salt), context.get(), encrypt)) {
        return false;
    }
    std::string result(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* target = reinterpret_cast<unsigned char*>(result.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), target, &written, CipherBytes(input),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), target + written, &last) != 1) {
        OPENSSL_cleanse(result.data(), result.size());
        return false;
    }
    result.resize(static_cast<size_t>(written + last));
    out.swap(result);
    OPENSSL_cleanse(result.data(), result.size());
    return true;
}

}  // namespace

bool StringCipher::InitEncryption(const unsigned char* passPhrase, int length, const unsigned char* salt,
                                  EVP_CIPHER_CTX* context) {
    return InitCipher(passPhrase, length, salt, context, true);
}

bool StringCipher::InitDecryption(const unsigned char* passPhrase, int length, const unsigned char* salt,
                                  EVP_CIPHER_CTX* context) {
    return InitCipher(passPhrase, length, salt, context, false);
}

std::string StringCipher::Encrypt(const std::string& plain, const std::string& passPhrase,
                                  const std::string& salt) {
    CheckKeyMaterial(passPhrase, salt);
    if (plain.size() > MAX_INPUT_LENGTH) {
        ThrowCipherArgument(__LINE__);
    }
    std::string cipherText;
    if (!plain.empty() && !RunCipher(plain, passPhrase, salt, true, cipherText)) {
        ThrowCipherArgument(__LINE__);
    }
    return cipherText;
}

std::string StringCipher::EncryptToHex(const std::string& plain, const std::string& passPhrase,
                                       const std::string& salt) {
    const std::string cipherText = Encrypt(plain, passPhrase, salt);
    std::string hex(cipherText.size() * 2, '\0');
    DSI::BinaryToHex(CipherBytes(cipherText), cipherText.size(), hex.data());
    return hex;
}

bool StringCipher::Decrypt(const std::string& cipherText, const std::string& passPhrase,
                           const std::string& salt, std::string& out) {
    CheckKeyMaterial(passPhrase, salt);
    if (cipherText.empty()) {
        out.clear();
        return true;
    }
    return cipherText.size() <= MAX_INPUT_LENGTH && RunCipher(cipherText, passPhrase, salt, false, out);
}

bool StringCipher::DecryptFromHex(const std::string& hex, const std::string& passPhrase,
                                  const std::string& salt, std::string& out) {
    CheckKeyMaterial(passPhrase, salt);
    std::string cipherText(hex.size() / 2, '\0');
    DSI::HexToBinary(hex.data(), hex.size(), reinterpret_cast<unsigned char*>(cipherText.data()));
    return Decrypt(cipherText, passPhrase, salt, out);
}

}  // namespace Orvex::DriverSupport
