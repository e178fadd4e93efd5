#include "TestServer/ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Orvex::TestServer {

namespace {

int64_t Number(const std::string& option, const std::string& text, int64_t low, int64_t high) {
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || value < low ||
        value > high) {
        throw std::invalid_argument(option + " needs a number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    }
    return value;
}

std::map<std::string, std::string> ReadUsers(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::invalid_argument("cannot read the users file " + path);
    }
    std::map<std::string, std::string> users;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string::npos) {
            throw std::invalid_argument(path + ":" + std::to_string(number) + ": expected user:password");
        }
        users[line.substr(0, colon)] = line.substr(colon + 1);
    }
    return users;
}

// A cookie name is an HTTP token: anything else would break the Set-Cookie header it goes into.
bool IsCookieName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 127 && std::strchr("()<>@,;:\\\"/[]?={}", c) == nullptr;
    });
}

}  // namespace

const char* ServerOptions::Usage() {
    return "usage: orvex-test-server [--hs2-port N] [--hs1-port N] [--protocol-version 1..8]\n"
           "                         [--dbms-version TEXT] [--hive-version TEXT] [--fault SPEC "
           "[--fault-times N]]\n"
           "                         [--max-message-bytes N] [--auth none|plain --users FILE]\n"
           "                         [--auth kerberos --keytab FILE --principal SERVICE/HOST[@REALM]]\n"
           "                         [--tls-cert FILE --tls-key FILE [--tls-client-ca FILE]]\n"
           "                         [--transport binary|http [--cookie-name NAME]] [--webhdfs-port N]\n"
           "                         [--result-names plain|qualified] [--desc-layout hive|spark]\n"
           "                         [--literal-types hive|spark]\n"
           "  Listens on 127.0.0.1 (port 0 picks a free one) and prints one line with its ports.\n"
           "  --dbms-version: the server version GetInfo reports (default 3.5.1).\n"
           "  --hive-version: the spark.sql.hive.version the server's settings report (default 2.3.9).\n"
           "  --auth plain: HiveServer2 clients log in with SASL PLAIN; FILE has one user:password a line.\n"
           "  --auth kerberos: HiveServer2 clients log in with SASL GSSAPI, or HTTP Negotiate, with a\n"
           "          ticket for the principal, whose key is in the keytab.\n"
           "  --tls-cert: HiveServer2 clients connect with TLS 1.2 or later; --tls-client-ca: they must\n"
           "          present a certificate signed by that CA.\n"
           "  --transport binary|http: HiveServer2 over the bare socket (default) or in HTTP POSTs to\n"
           "          /cliservice, where --auth plain asks for HTTP Basic and a session cookie.\n"
           "  --cookie-name: the session cookie's name (default hive.server2.auth).\n"
           "  --result-names qualified: result columns read from a table are named alias.column.\n"
           "  --desc-layout spark: DESC of a partitioned table has no empty row before its\n"
           "          partition section.\n"
           "  --literal-types spark: result columns are typed as Spark types them: literals (1.5 is\n"
           "          DECIMAL(2,1), 5 INT), arithmetic by its decimal precision rules (d * 1.5 over\n"
           "          DECIMAL(10,2) is DECIMAL(13,3), over DOUBLE DOUBLE), comparisons, CASE and\n"
           "          COALESCE; a DECIMAL's values come at its scale.\n"
           "  --webhdfs-port: also serve WebHDFS (/webhdfs/v1) over in-memory files, which LOAD DATA\n"
           "          INPATH moves into tables.\n"
           "  Faults: drop-before-reply, drop-mid-fetch=ROWS, error=SQLSTATE[:CODE], invalid-handle,\n"
           "          slow=MILLISECONDS, slow-fetch=MILLISECONDS, unknown-protocol, no-columns (the\n"
           "          result is described without columns), catalog-columns=N\n"
           "          (catalog calls answer only their first N columns), block-columns=ROWS:N (after\n"
           "          ROWS rows, blocks carry N columns); the reply to the next call\n"
           "          CALL (ExecuteStatement, FetchResults, fetchN, ...) malformed: missing-field=CALL,\n"
           "          wrong-type=CALL, wrong-name=CALL; or held: stall-reply=CALL:MILLISECONDS.\n"
           "          A statement may carry its own fault as a leading comment:\n"
           "          /*+ fault=SPEC */ SELECT ...\n";
}

ServerOptions ServerOptions::Parse(const std::vector<std::string>& arguments) {
    ServerOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) {
            throw std::invalid_argument("unknown option or missing value: " + option);
        }
        const std::string& value = arguments[++i];
        if (option == "--hs2-port") {
            options.hs2Port = static_cast<int>(Number(option, value, 0, 65535));
        } else if (option == "--hs1-port") {
            options.hs1Port = static_cast<int>(Number(option, value, 0, 65535));
        } else if (option == "--webhdfs-port") {
            options.webHdfsPort = static_cast<int>(Number(option, value, 0, 65535));
        } else if (option == "--protocol-version") {
            options.protocolVersion = static_cast<int>(Number(option, value, 1, 8));
        } else if (option == "--dbms-version") {
            options.dbmsVersion = value;
        } else if (option == "--hive-version") {
            if (value.empty() || value.find_first_of("=\n") != std::string::npos) {
                throw std::invalid_argument("--hive-version needs a version such as 0.13");
            }
            options.hiveVersion = value;
        } else if (option == "--result-names") {
            if (value != "plain" && value != "qualified") {
                throw std::invalid_argument("--result-names needs plain or qualified");
            }
            options.qualifiedResultNames = value == "qualified";
        } else if (option == "--desc-layout") {
            if (value != "hive" && value != "spark") {
                throw std::invalid_argument("--desc-layout needs hive or spark");
            }
            options.sparkDescLayout = value == "spark";
        } else if (option == "--literal-types") {
            if (value != "hive" && value != "spark") {
                throw std::invalid_argument("--literal-types needs hive or spark");
            }
            options.sparkLiteralTypes = value == "spark";
        } else if (option == "--fault") {
            options.fault = Fault::Parse(value);
        } else if (option == "--fault-times") {
            options.faultTimes = Number(option, value, 0, INT64_MAX);
        } else if (option == "--max-message-bytes") {
            options.maxMessageBytes = static_cast<int32_t>(Number(option, value, 1024, INT32_MAX));
        } else if (option == "--auth") {
            if (value != "none" && value != "plain" && value != "kerberos") {
                throw std::invalid_argument("--auth needs none, plain or kerberos");
            }
            options.auth = value == "plain" ? Auth::Plain : value == "kerberos" ? Auth::Kerberos : Auth::None;
        } else if (option == "--transport") {
            if (value != "binary" && value != "http") {
                throw std::invalid_argument("--transport needs binary or http");
            }
            options.transport = value == "http" ? Transport::Http : Transport::Binary;
        } else if (option == "--cookie-name") {
            if (!IsCookieName(value)) {
                throw std::invalid_argument(
                    "--cookie-name needs a name of letters, digits and !#$%&'*+-.^_`|~");
            }
            options.cookieName = value;
        } else if (option == "--users") {
            options.users = ReadUsers(value);
        } else if (option == "--keytab") {
            options.keytab = value;
        } else if (option == "--principal") {
            options.principal = value;
        } else if (option == "--tls-cert") {
            options.tlsCert = value;
        } else if (option == "--tls-key") {
            options.tlsKey = value;
        } else if (option == "--tls-client-ca") {
            options.tlsClientCa = value;
        } else {
            throw std::invalid_argument("unknown option: " + option);
        }
    }
    if (options.auth == Auth::Plain && options.users.empty()) {
        throw std::invalid_argument("--auth plain needs --users with at least one user");
    }
    if (options.auth == Auth::Kerberos && (options.keytab.empty() || options.principal.empty())) {
        throw std::invalid_argument("--auth kerberos needs --keytab and --principal");
    }
    if (options.tlsCert.empty() != options.tlsKey.empty() ||
        (!options.tlsClientCa.empty() && options.tlsCert.empty())) {
        throw std::invalid_argument("TLS needs both --tls-cert and --tls-key");
    }
    return options;
}

}  // namespace Orvex::TestServer
