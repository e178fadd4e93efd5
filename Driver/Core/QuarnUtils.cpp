#include "Driver/Core/QuarnUtils.h"

#include <openssl/crypto.h>

#include "DSI/DSIDataUtilities.h"
#include "Driver/Core/StringCipher.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t DRIVER_COMPONENT_ID = 100;
constexpr char STORED_MARKER = '_';

// Shared by the driver and every tool that writes stored passwords, so that each reads what another
// wrote. Changing either value makes every stored password already written unreadable.
constexpr char DEFAULT_PASS_PHRASE[] = "Orvex Spark ODBC stored password";
constexpr char SALT[] = "OrvexSlt";
static_assert(sizeof(DEFAULT_PASS_PHRASE) - 1 == StringCipher::PASS_PHRASE_LENGTH);
static_assert(sizeof(SALT) - 1 == StringCipher::SALT_LENGTH);

// Holds a plain password only as long as it is needed.
class ScrubbedString {
public:
    ~ScrubbedString() { OPENSSL_cleanse(value.data(), value.size()); }
    std::string value;
};

}  // namespace

std::string QuarnUtils::GetStoredPasswordPassPhrase() {
    std::string passPhrase = Support::OrvexSettingReader::ReadSetting(PASS_PHRASE_SETTING);
    if (passPhrase.empty()) {
        return DEFAULT_PASS_PHRASE;
    }
    if (passPhrase.size() != StringCipher::PASS_PHRASE_LENGTH) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, DRIVER_COMPONENT_ID,
                                      "QuarnStoredPasswordPassPhraseError");
    }
    return passPhrase;
}

void QuarnUtils::EncryptPassword(Support::orvex_wstring& password) {
    if (password.GetLength() == 0) {
        return;
    }
    ScrubbedString plain;
    plain.value = password.GetAsEncodedString(Support::ENC_UTF8);
    password = Support::orvex_wstring(
        STORED_MARKER + StringCipher::EncryptToHex(plain.value, GetStoredPasswordPassPhrase(), SALT));
}

bool QuarnUtils::DecryptPassword(std::string& value) {
    if (value.empty()) {
        return true;
    }
    if (value.front() != STORED_MARKER) {
        if (value.size() % 2 != 0) {
            return false;
        }
        std::string bytes(value.size() / 2, '\0');
        DSI::HexToBinary(value.data(), value.size(), reinterpret_cast<unsigned char*>(bytes.data()));
        value.swap(bytes);
        OPENSSL_cleanse(bytes.data(), bytes.size());
        return true;
    }
    if (value.size() == 1) {
        return false;
    }
    ScrubbedString plain;
    if (!StringCipher::DecryptFromHex(value.substr(1), GetStoredPasswordPassPhrase(), SALT, plain.value)) {
        return false;
    }
    value.swap(plain.value);
    return true;
}

bool QuarnUtils::DecryptPassword(Support::orvex_wstring& value) {
    if (value.GetLength() == 0) {
        return true;
    }
    ScrubbedString bytes;
    bytes.value = value.GetAsEncodedString(Support::ENC_UTF8);
    if (!DecryptPassword(bytes.value)) {
        return false;
    }
    value = Support::orvex_wstring(bytes.value.data(), static_cast<int32_t>(bytes.value.size()),
                                   Support::ENC_UTF8);
    return true;
}

}  // namespace Orvex::SparkODBC
