// SOSysEnvTable: the server's environment ("set -v") as the table spark_system.spark_system, its rows
// followed by two the driver adds: the server's version and the distribution's vendor.
#pragma once

#include <string>

#include "Driver/Core/SORowBlock.h"
#include "Driver/DataEngine/SOTable.h"

namespace Orvex::SparkODBC {

// Two text columns, envkey and envvalue. The statement runs when the table is made.
class SOSysEnvTable : public SOTable {
public:
    // Names in UTF-8, as for SOTable; the cache is borrowed.
    SOSysEnvTable(SOStatement& statement, SOConnectionSettings& settings, SOMetadataCache& cache,
                  const std::string& catalog, const std::string& schema, const std::string& table);
    ~SOSysEnvTable() override;

    // "set" for the servers whose "set -v" fails, else "set -v".
    static std::string MakeEnvironmentQueryText(const SOConnectionSettings& settings);

protected:
    // The server's rows, then the driver's. A server row that cannot be read ends the table with that
    // error, never with a silent end: the rows before it were the table's last.
    bool MoveToNextRow() override;

    // The environment statement runs again, followed by the driver's rows.
    void OnStartOver() override;

private:
    // Runs the environment statement and readies the driver's rows behind it.
    void RunEnvironmentQuery();
    bool MoveToNextOwnRow();

    SORowBlock m_ownRows;
    bool m_onOwnRows = false;
    bool m_rowsNeedSplitting;
};

}  // namespace Orvex::SparkODBC
