// Session: one HiveServer2 session: the protocol version agreed at OpenSession, what the client has
// set, and the handles of its open operations.
#pragma once

#include <mutex>
#include <set>
#include <string>

#include "TestServer/HiveType.h"
#include "TestServer/SessionContext.h"

namespace Orvex::TestServer {

struct Session {
    std::string guid;
    std::string secret;
    hs2::TProtocolVersion::type protocol = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8;
    std::string user;

    // Statements of one session may run on several threads (async execution): they take turns. Held
    // while a statement runs, so nothing else ever waits on it.
    std::mutex mutex;
    SessionContext context;
    // Guids; guarded by the backend's lock, never by the session's, which a running statement holds.
    std::set<std::string> operations;
};

}  // namespace Orvex::TestServer
