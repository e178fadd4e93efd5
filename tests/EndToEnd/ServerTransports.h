// The HiveServer2 transports a test runs its cases over: for each, what the test server is started with
// and what the connection string adds.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EndToEnd/DriverManagerSession.h"

namespace Orvex::EndToEnd {

struct ServerTransport {
    const char* name;
    std::vector<std::string> serverArguments;
    std::string keys;
};

// Binary, SASL (PLAIN, against a users file in the private folder) and HTTP.
inline std::vector<ServerTransport> AllTransports() {
    const std::filesystem::path users = PrivateOdbcFolder() / "transport-users.txt";
    std::ofstream(users) << "alice:secret\n";
    return {
        {"binary", {}, "ThriftTransport=0;"},
        {"SASL",
         {"--auth", "plain", "--users", users.string()},
         "AuthMech=3;ThriftTransport=1;UID=alice;PWD=secret;"},
        {"HTTP", {"--transport", "http"}, "ThriftTransport=2;HTTPPath=cliservice;"},
    };
}

inline std::vector<std::string> Joined(std::vector<std::string> first,
                                       const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace Orvex::EndToEnd
