// QuarnUtils: the driver's shared free functions; so far the stored form of passwords.
#pragma once

#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

// Stored passwords are "_" followed by the upper-case hexadecimal AES-256-CBC cipher text of the
// password's UTF-8 bytes; an older form, still read, is the bytes in plain hexadecimal. The key comes
// from a pass phrase that every installation shares by default, so the stored form hides a password
// from a casual look and protects it from nobody who can read the file: keep odbc.ini owner-only, or
// set "StoredPasswordPassPhrase" in the driver-wide settings (then every tool that writes stored
// passwords must use the same value).
class QuarnUtils {
public:
    // Driver-wide setting naming the pass phrase; unset or empty gives the built-in one.
    static constexpr const char* PASS_PHRASE_SETTING = "StoredPasswordPassPhrase";

    // The pass phrase in use. Reads the driver-wide settings, so OrvexSettingReader must be
    // initialised. A value that is not exactly 32 bytes throws ErrorException
    // "QuarnStoredPasswordPassPhraseError" rather than quietly falling back to the built-in one.
    static std::string GetStoredPasswordPassPhrase();

    // Replaces a non-empty password by its stored form; an empty one stays empty.
    static void EncryptPassword(Support::orvex_wstring& password);

    // Replaces a stored value by the password's bytes and gives true; empty stays empty. Gives false,
    // with the value untouched, when it does not decode: "_" alone, an old-form value of odd length,
    // or cipher text that the pass phrase does not open. A caller must treat false as an error and
    // never use the value as typed. Malformed hexadecimal throws DSIException.
    static bool DecryptPassword(std::string& value);

    // The same for text: decoded bytes are read as UTF-8.
    static bool DecryptPassword(Support::orvex_wstring& value);

    QuarnUtils() = delete;
};

}  // namespace Orvex::SparkODBC
