// StatementLog: when the environment variable ORVEX_TEST_SERVER_STATEMENT_LOG names a file, every
// statement text a client sends is appended to it as one JSON line, {"text": "..."}, so that a test run
// can check afterwards what the driver sent. Servers in several processes may share the file: each line
// is one locked, appending write.
#pragma once

#include <string>

namespace Orvex::TestServer {

class StatementLog {
public:
    // Does nothing when the variable is unset or empty; a file that cannot be opened is reported on
    // standard error once and otherwise ignored, as the statement itself must still run.
    static void Record(const std::string& text);

    // The JSON string literal of text (quotes, backslashes and control characters escaped; other bytes
    // as they are).
    static std::string JsonString(const std::string& text);
};

}  // namespace Orvex::TestServer
