#include "TestServer/ServerError.h"

#include <utility>

namespace Orvex::TestServer {

ServerError::ServerError(std::string sqlState, int errorCode, const std::string& message)
    : std::runtime_error(message), m_sqlState(std::move(sqlState)), m_errorCode(errorCode) {}

}  // namespace Orvex::TestServer
