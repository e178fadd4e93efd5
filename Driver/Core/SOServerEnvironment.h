// SOServerEnvironment: reads the server's environment ("set -v", or "set" where the server needs the
// short form) as key and value pairs, for the connection to learn what server it reached.
#pragma once

#include <functional>
#include <string>

namespace Orvex::SparkODBC {

class SOHiveClientFactory;
struct SOConnectionSettings;

class SOServerEnvironment {
public:
    // Gets each row's key and value, in the server's order, until it returns false, the rows end or
    // SysTblRowLimit rows were read. A null key skips the row; a null value reads as empty. Errors of
    // the client propagate.
    using RowHandler = std::function<bool(const std::string& key, const std::string& value)>;
    static void Read(SOHiveClientFactory& clientFactory, const SOConnectionSettings& settings,
                     const RowHandler& handler);

    SOServerEnvironment() = delete;
};

}  // namespace Orvex::SparkODBC
