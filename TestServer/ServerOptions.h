// ServerOptions: how the test server runs, as chosen on its command line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "TestServer/Fault.h"

namespace Orvex::TestServer {

// The versions a current Spark server reports unless told otherwise: the driver chooses how it runs
// statements by them, and the tests should take the road that users' servers lead it to.
inline constexpr const char* kDefaultHiveVersion = "2.3.9";
inline constexpr const char* kDefaultDbmsVersion = "3.5.1";

struct ServerOptions {
    int hs2Port = 0;  // 0 picks a free port
    int hs1Port = 0;
    // A WebHDFS endpoint on this port (0 picks a free one); none when negative.
    int webHdfsPort = -1;
    // The highest HiveServer2 protocol version the server speaks, 1 to 8.
    int protocolVersion = 8;
    std::string dbmsVersion = kDefaultDbmsVersion;
    // What "spark.sql.hive.version" reports in the server's settings.
    std::string hiveVersion = kDefaultHiveVersion;
    // Result columns read from a table are named "alias.column", as Hive names those of "SELECT *".
    bool qualifiedResultNames = false;
    // DESC of a partitioned table as Spark lays it out: no empty row before "# Partition Information".
    bool sparkDescLayout = false;
    // Result columns computed from literals, columns and operators are typed as Spark types them.
    bool sparkLiteralTypes = false;
    Fault fault;
    // How many statements the command-line fault hits; negative for every one.
    int64_t faultTimes = -1;
    // Largest message a client may send; larger ones close the connection before any allocation.
    int32_t maxMessageBytes = 16 * 1024 * 1024;
    // How HiveServer2 clients authenticate: none (bare binary), SASL PLAIN against `users`, or SASL
    // GSSAPI with a ticket for `principal`, whose key is in `keytab`.
    enum class Auth { None, Plain, Kerberos };
    Auth auth = Auth::None;
    // User name to password, read from the file given with --users (lines "user:password").
    std::map<std::string, std::string> users;
    std::string keytab;
    std::string principal;  // service/host[@REALM]
    // TLS around HiveServer2 when a certificate is given (PEM files); with a client CA, clients must
    // present a certificate signed by it.
    std::string tlsCert;
    std::string tlsKey;
    std::string tlsClientCa;
    // How HiveServer2 messages travel: bare on the socket, or in HTTP POST bodies.
    enum class Transport { Binary, Http };
    Transport transport = Transport::Binary;
    // The name of the HTTP session cookie; clients differ in the name they keep.
    std::string cookieName = "hive.server2.auth";

    // Throws std::invalid_argument with a message for the user.
    static ServerOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace Orvex::TestServer
