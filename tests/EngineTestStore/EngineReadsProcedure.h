// EngineReadsProcedure: the engine-backed test store's procedure ENGINE_READS, and the table of the same
// name: one row per table of the connection (NAME VARCHAR(128), READS BIGINT): the rows its cursors have
// moved to so far, by scan or by bookmark, so that a test sees what reading through an index saved.
#pragma once

#include <memory>
#include <vector>

#include "EngineTestStore/EngineProcedure.h"

namespace Orvex::EngineTestStore {

class EngineConnection;
class EngineStoredTable;

class EngineReadsProcedure : public EngineProcedure {
public:
    explicit EngineReadsProcedure(EngineConnection& connection);
    ~EngineReadsProcedure() override;

    void Execute(const std::vector<SQLEngine::DSIExtParameterValue*>& arguments) override;

    // The counts as they are now.
    static std::shared_ptr<EngineStoredTable> MakeReadsTable(EngineConnection& connection);

private:
    EngineConnection& m_connection;
};

}  // namespace Orvex::EngineTestStore
