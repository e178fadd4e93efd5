#include "DriverSupport/StringCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIException.h"
#include "Support/InvalidArgumentException.h"

namespace Orvex::DriverSupport {
namespace {

const std::string kCipherPassPhrase = "Orvex Spark ODBC stored password";
const std::string kCipherSalt = "OrvexSlt";

std::string Decrypted(const std::string& hex, const std::string& passPhrase = kCipherPassPhrase,
                      const std::string& salt = kCipherSalt) {
    std::string out = "<untouched>";
    return StringCipher::DecryptFromHex(hex, passPhrase, salt, out) ? out : "<failed:" + out + ">";
}

TEST(StringCipher, RoundTripsAndPadsToWholeBlocks) {
    const struct {
        std::string plain;
        size_t hexDigits;
    } cases[] = {
        {"", 0},
        {"abc", 32},
        {std::string(15, 'x'), 32},
        {std::string(16, 'x'), 64},
        {std::string("\0\xFF\x80 binary", 10), 32},
        {"p\xC3\xA4ss \xE2\x82\xAC", 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        const std::string hex = StringCipher::EncryptToHex(c.plain, kCipherPassPhrase, kCipherSalt);
        ASSERT_EQ(c.hexDigits, hex.size());
        EXPECT_EQ(std::string::npos, hex.find_first_not_of("0123456789ABCDEF"));
        EXPECT_EQ(c.plain, Decrypted(hex));
        std::string bytes;
        ASSERT_TRUE(StringCipher::Decrypt(StringCipher::Encrypt(c.plain, kCipherPassPhrase, kCipherSalt),
                                          kCipherPassPhrase, kCipherSalt, bytes));
        EXPECT_EQ(c.plain, bytes);
    }
}

// Stored values of every installation depend on this: key derivation, cipher and padding are fixed.
TEST(StringCipher, KnownVectorReadsInEitherLetterCase) {
    EXPECT_EQ("19F97E0390141FFF463DA8386B69C516",
              StringCipher::EncryptToHex("abc", kCipherPassPhrase, kCipherSalt));
    EXPECT_EQ("abc", Decrypted("19f97e0390141fff463da8386b69c516"));
}

TEST(StringCipher, WrongKeyOrDamageFailsWithoutPlainText) {
    const std::string good = StringCipher::EncryptToHex(std::string(40, 'p'), kCipherPassPhrase, kCipherSalt);
    std::string flipped = good;
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    const struct {
        const char* name;
        std::string hex;
        std::string passPhrase;
        std::string salt;
    } cases[] = {
        {"wrong salt", good, kCipherPassPhrase, "OrvexSlu"},
        {"wrong pass phrase", good, "Orvex Spark ODBC stored passworD", kCipherSalt},
        {"flipped last byte", flipped, kCipherPassPhrase, kCipherSalt},
        {"short block", good.substr(0, good.size() - 2), kCipherPassPhrase, kCipherSalt},
        {"last block lost", good.substr(0, good.size() - 32), kCipherPassPhrase, kCipherSalt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ("<failed:<untouched>>", Decrypted(c.hex, c.passPhrase, c.salt));
    }
}

TEST(StringCipher, MalformedHexOrKeyMaterialIsAnError) {
    EXPECT_THROW(Decrypted("19F"), DSI::DSIException);
    EXPECT_THROW(Decrypted("19F97E0390141FFF463DA8386B69C51G"), DSI::DSIException);
    EXPECT_THROW(StringCipher::EncryptToHex("abc", "short", kCipherSalt), Support::InvalidArgumentException);
    EXPECT_THROW(Decrypted("19F97E0390141FFF463DA8386B69C516", kCipherPassPhrase, "salt"),
                 Support::InvalidArgumentException);
}

// The two initialisers make contexts that the raw EVP calls use as they stand.
TEST(StringCipher, InitialisedContextsInterOperate) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    const auto* pass = reinterpret_cast<const unsigned char*>(kCipherPassPhrase.data());
    const auto* salt = reinterpret_cast<const unsigned char*>(kCipherSalt.data());
    ASSERT_TRUE(StringCipher::InitEncryption(pass, 32, salt, context.get()));
    unsigned char out[32];
    int written = 0;
    int last = 0;
    ASSERT_EQ(
        1, EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>("abc"), 3));
    ASSERT_EQ(1, EVP_EncryptFinal_ex(context.get(), out + written, &last));
    const std::string cipherText(reinterpret_cast<const char*>(out), static_cast<size_t>(written + last));
    EXPECT_EQ(StringCipher::Encrypt("abc", kCipherPassPhrase, kCipherSalt), cipherText);

    ASSERT_TRUE(StringCipher::InitDecryption(pass, 32, salt, context.get()));
    ASSERT_EQ(1, EVP_DecryptUpdate(context.get(), out, &written,
                                   reinterpret_cast<const unsigned char*>(cipherText.data()),
                                   static_cast<int>(cipherText.size())));
    ASSERT_EQ(1, EVP_DecryptFinal_ex(context.get(), out + written, &last));
    EXPECT_EQ("abc", std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(written + last)));
    EXPECT_FALSE(StringCipher::InitDecryption(pass, 32, salt, nullptr));
}

}  // namespace
}  // namespace Orvex::DriverSupport
