// IsRefusedLogin: whether a failed connect means the server refused the login, which a browse-connect
// dialogue answers by asking again rather than ending.
#pragma once

namespace Orvex::Support {
class ErrorException;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

// 28000 by its diagnostic state, or by the SQLSTATE a transport gave it directly.
bool IsRefusedLogin(const Support::ErrorException& exception);

}  // namespace Orvex::ODBC
