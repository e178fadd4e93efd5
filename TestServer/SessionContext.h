// SessionContext: what a client session has set: its current database and its settings.
#pragma once

#include <map>
#include <string>

#include "TestServer/Database.h"

namespace Orvex::TestServer {

struct SessionContext {
    std::string database = Database::kDefaultDatabase;
    std::map<std::string, std::string> settings;
};

}  // namespace Orvex::TestServer
