#include "ODBC/IsRefusedLogin.h"

#include "Support/ErrorException.h"
#include "Support/SQLState.h"

namespace Orvex::ODBC {

namespace {

constexpr Support::DiagState kIsRefusedLoginInvalidAuthorization = static_cast<Support::DiagState>(47);

}  // namespace

bool IsRefusedLogin(const Support::ErrorException& exception) {
    if (exception.HasCustomSQLState()) {
        return exception.GetSQLState() == Support::SQLState("28000");
    }
    return exception.GetDiagState() == kIsRefusedLoginInvalidAuthorization;
}

}  // namespace Orvex::ODBC
