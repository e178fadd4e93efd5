// HttpSessionCookies: the session cookies one HTTP server has issued. A cookie is good on every
// connection to that server, as a server behind an HTTP front end sees it: clients that open a new
// connection per request (and echo every cookie they were ever given) must not need a new login, and
// so a new cookie, each time.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_set>

namespace Orvex::TestServer {

class HttpSessionCookies {
public:
    // A new random cookie value, known from now on. Throws TTransportException when no random bytes
    // can be had.
    std::string Issue();
    bool Knows(const std::string& value) const;

private:
    // The oldest cookies are forgotten past this many, so a client logging in again and again on
    // fresh connections holds a bounded amount of the server's memory.
    static constexpr size_t MaxCookies = 4096;

    mutable std::mutex m_mutex;
    std::unordered_set<std::string> m_known;
    std::deque<std::string> m_order;
};

}  // namespace Orvex::TestServer
