// ServerError: a failed statement or call, with the SQLSTATE and error code a client is told.
#pragma once

#include <stdexcept>
#include <string>

namespace Orvex::TestServer {

class ServerError : public std::runtime_error {
public:
    ServerError(std::string sqlState, int errorCode, const std::string& message);

    const std::string& SqlState() const { return m_sqlState; }
    int ErrorCode() const { return m_errorCode; }

private:
    std::string m_sqlState;
    int m_errorCode;
};

}  // namespace Orvex::TestServer
