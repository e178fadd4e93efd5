// SOThriftHiveQueryContext: the query context of text-row (HiveServer1) statements: the statement and
// the result schema, with the query's server state on the client's connection.
#pragma once

#include <atomic>
#include <string>

#include "Driver/Core/SOHS1BackendCxn.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Support/AutoPtr.h"
#include "ThriftHive.h"

namespace Orvex::SparkODBC {

struct SOConnectionSettings;

class SOThriftHiveQueryContext : public SOHiveQueryContext {
public:
    // The connection slot is the owning client's: the query lives on whatever connection the client
    // holds, and is cleaned up there.
    SOThriftHiveQueryContext(const std::string& statement, const std::atomic<bool>* cancelFlag, bool noResult,
                             SOResultBuffer* holder, const std::string* untranslated,
                             Support::AutoPtr<SOHS1BackendCxn>* connection,
                             const SOConnectionSettings& settings);
    // Ends the server's query of an executed context unless cleanup is disabled or the server is too
    // old to know it; every failure is ignored.
    ~SOThriftHiveQueryContext() override;

    const std::string& GetQuery() const override { return statement; }

    std::string statement;
    // Fetched once after execution.
    Support::AutoPtr<Apache::Hadoop::Hive::Schema> resultSchema;
    Support::AutoPtr<SOHS1BackendCxn>* connectionSlot;
    const SOConnectionSettings& settings;
};

}  // namespace Orvex::SparkODBC
