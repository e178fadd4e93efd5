// Catalog: the results of the HiveServer2 catalog calls, read from SQLite's schema, in the column
// layout that the calls define.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestServer/MemoryResultSet.h"

namespace Orvex::TestServer {

class Database;

class Catalog {
public:
    explicit Catalog(Database& database);

    std::unique_ptr<MemoryResultSet> Catalogs();
    std::unique_ptr<MemoryResultSet> Schemas(const std::string& schemaPattern);
    // An empty type list means every type.
    std::unique_ptr<MemoryResultSet> Tables(const std::string& schemaPattern, const std::string& tablePattern,
                                            const std::vector<std::string>& tableTypes);
    std::unique_ptr<MemoryResultSet> TableTypes();
    std::unique_ptr<MemoryResultSet> Columns(const std::string& schemaPattern,
                                             const std::string& tablePattern,
                                             const std::string& columnPattern);
    std::unique_ptr<MemoryResultSet> TypeInfo();
    std::unique_ptr<MemoryResultSet> Functions(const std::string& schemaPattern,
                                               const std::string& functionPattern);

private:
    std::vector<std::string> MatchingSchemas(const std::string& schemaPattern);

    Database& m_database;
};

}  // namespace Orvex::TestServer
