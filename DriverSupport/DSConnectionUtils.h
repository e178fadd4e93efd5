// DSConnectionUtils: logging of connection settings, with every secret value hidden.
#pragma once

#include <string>
#include <vector>

#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DriverSupport {

class DSConnectionUtils {
public:
    // What a log shows in place of a secret value; it tells neither the value nor its length.
    static constexpr const char* REDACTED = "****";

    // The one gate for a named value on its way to a log: settings, server-side properties, server
    // environment rows. A name that holds, ignoring case, one of pwd, passw, secret, token, key,
    // cert, credential, authorization or cookie, and every custom HTTP header's key (http.header.*),
    // gives REDACTED; any other name gives the value. Errs towards hiding: a certificate path hides as
    // well as a password does; a header's own name tells nothing of what its value carries.
    static std::string RedactForLog(const std::string& name, const std::string& value);

    // At debug level, one line "name: value" per entry, through RedactForLog; the excluded names
    // (ignoring case) are left out. Without a list, the password keys are left out.
    static void LogConnectionSettings(Support::ILogger& log,
                                      const Support::DSIConnSettingRequestMap& settings,
                                      const std::vector<std::string>* excluded = nullptr);

    DSConnectionUtils() = delete;
};

}  // namespace Orvex::DriverSupport
