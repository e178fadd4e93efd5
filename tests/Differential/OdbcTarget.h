// OdbcTarget: a data source reached through the unixODBC Driver Manager, as an application reaches it,
// for the differential harness.
#pragma once

#include <sql.h>

#include <string>
#include <vector>

#include "Differential/DifferentialTypes.h"

namespace Orvex::Differential {

// Which ODBC calls the target makes: narrow ones as isql does, or the wide ones of applications that
// speak UTF-16 (SQLExecDirectW, SQLPrepareW, SQLDescribeColW, text as SQL_C_WCHAR both ways).
enum class OdbcCalls { Narrow, Wide };

// Cells are read by the kind the column description gives: integers as SQL_C_SBIGINT, floating values
// as SQL_C_DOUBLE, everything else as text in small pieces (SQL_C_CHAR, or SQL_C_WCHAR made UTF-8, a
// lone surrogate written as \u{XXXX} so that it shows); text longer than its described size is an
// error. Whole numbers for integer and DECIMAL parameters are bound with each integer C type in turn.
class OdbcTarget : public DifferentialTarget {
public:
    // Connects with the connection string, without prompting; a failure throws std::runtime_error with
    // the diagnostics.
    OdbcTarget(std::string name, const std::string& connectionString, OdbcCalls calls = OdbcCalls::Narrow);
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
    OdbcCalls m_calls;
    // Integer parameters bound so far, which picks the C type of the next.
    size_t m_integerBindings = 0;
    SQLHENV m_environment = SQL_NULL_HANDLE;
    SQLHDBC m_connection = SQL_NULL_HANDLE;
};

}  // namespace Orvex::Differential
