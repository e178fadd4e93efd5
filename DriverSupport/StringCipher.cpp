#include "Driver/Core/StringCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "DSI/DSIDataUtilities.h"
#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SparkODBC {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

[[noreturn]] void ThrowInvalidArgument(int line) {
    std::vector<Support::orvex_wstring> parameters{Support::orvex_wstring("StringCipher"),
                                                   Support::NumberConverter::ConvertInt64ToWString(line)};
    throw Support::InvalidArgumentException(Support::SupportError(Support::SE_INVALID_ARGUMENT), parameters);
}

// A context ready for AES-256-CBC in the given direction; the derived key never outlives the call.
CipherContext MakeContext(const std::string& passPhrase, const std::string& salt, bool encrypt) {
    if (passPhrase.size() != StringCipher::PASS_PHRASE_LENGTH || salt.size() != StringCipher::SALT_LENGTH) {
        ThrowInvalidArgument(__LINE__);
    }
    unsigned char key[32];
    unsigned char iv[16];
    const EVP_CIPHER* cipher = EVP_aes_256_cbc();
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const bool ready = context &&
                       EVP_BytesToKey(cipher, EVP_sha1(), reinterpret_cast<const unsigned char*>(salt.data()),
                                      reinterpret_cast<const unsigned char*>(passPhrase.data()),
                                      static_cast<int>(passPhrase.size()), 5, key, iv) == sizeof(key) &&
                       EVP_CipherInit_ex(context.get(), cipher, nullptr, key, iv, encrypt ? 1 : 0) == 1;
    OPENSSL_cleanse(key, sizeof(key));
    OPENSSL_cleanse(iv, sizeof(iv));
    if (!ready) {
        ThrowInvalidArgument(__LINE__);
    }
    return context;
}

// Runs the whole input through the context; false when the cipher refuses it.
bool Run(EVP_CIPHER_CTX* context, const unsigned char* input, size_t length, std::string& out) {
    std::string result(length + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* target = reinterpret_cast<unsigned char*>(result.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context, target, &written, input, static_cast<int>(length)) != 1 ||
        EVP_CipherFinal_ex(context, target + written, &last) != 1) {
        OPENSSL_cleanse(result.data(), result.size());
        return false;
    }
    result.resize(static_cast<size_t>(written + last));
    out.swap(result);
    return true;
}

}  // namespace

std::string StringCipher::EncryptToHex(const std::string& plain, const std::string& passPhrase,
                                       const std::string& salt) {
    CipherContext context = MakeContext(passPhrase, salt, true);
    if (plain.empty()) {
        return std::string();
    }
    std::string cipherText;
    if (!Run(context.get(), reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), cipherText)) {
        ThrowInvalidArgument(__LINE__);
    }
    std::string hex(cipherText.size() * 2, '\0');
    DSI::BinaryToHex(reinterpret_cast<const unsigned char*>(cipherText.data()), cipherText.size(),
                     hex.data());
    return hex;
}

bool StringCipher::DecryptFromHex(const std::string& hex, const std::string& passPhrase,
                                  const std::string& salt, std::string& out) {
    CipherContext context = MakeContext(passPhrase, salt, false);
    std::vector<unsigned char> cipherText(hex.size() / 2);
    DSI::HexToBinary(hex.data(), hex.size(), cipherText.data());
    if (cipherText.empty()) {
        out.clear();
        return true;
    }
    return Run(context.get(), cipherText.data(), cipherText.size(), out);
}

}  // namespace Orvex::SparkODBC
