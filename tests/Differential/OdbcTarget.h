// OdbcTarget: a data source reached through the unixODBC Driver Manager, as an application reaches it,
// for the differential harness.
#pragma once

#include <sql.h>

#include <string>
#include <vector>

#include "Differential/DifferentialTypes.h"

namespace Orvex::Differential {

// Cells are read by the kind SQLDescribeCol gives: integers as SQL_C_SBIGINT, floating values as
// SQL_C_DOUBLE, everything else as SQL_C_CHAR text.
class OdbcTarget : public DifferentialTarget {
public:
    // Connects with the connection string, without prompting; a failure throws std::runtime_error with
    // the diagnostics.
    OdbcTarget(std::string name, const std::string& connectionString);
    ~OdbcTarget() override;

    OdbcTarget(const OdbcTarget&) = delete;
    OdbcTarget& operator=(const OdbcTarget&) = delete;

    const std::string& GetName() const override { return m_name; }
    Outcome Execute(const std::string& sql) override;
    Outcome ExecuteWithParameters(const std::string& sql, const std::vector<ColumnType>& types,
                                  const Row& values) override;

private:
    // The outcome of the statement's execution answer rc; the statement is freed after.
    Outcome Finish(SQLHSTMT statement, SQLRETURN rc);

    std::string m_name;
    SQLHENV m_environment = SQL_NULL_HANDLE;
    SQLHDBC m_connection = SQL_NULL_HANDLE;
};

}  // namespace Orvex::Differential
