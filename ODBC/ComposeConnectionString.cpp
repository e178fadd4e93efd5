#include "ODBC/ComposeConnectionString.h"

namespace Orvex::ODBC {

Support::orvex_wstring ComposeConnectionString(const Support::DSIConnSettingRequestMap& rawValues,
                                               bool driverFirst) {
    const Support::orvex_wstring leadKey(driverFirst ? "DRIVER" : "DSN");
    Support::orvex_wstring lead("");
    Support::orvex_wstring rest("");
    bool leadFound = false;
    for (const auto& [key, value] : rawValues) {
        Support::orvex_wstring pair = key + "=" + value.GetWStringValue() + ";";
        if (!leadFound && key.IsEqual(leadKey, false)) {
            lead = pair;
            leadFound = true;
        } else {
            rest += pair;
        }
    }
    return lead + rest;
}

}  // namespace Orvex::ODBC
