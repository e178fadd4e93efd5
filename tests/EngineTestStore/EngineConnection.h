// EngineConnection: a connection of the engine-backed test store: it owns the connection's tables and
// reads the connection keys that set the SQL engine's switches.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Support/orvex_wstring.h"
#include "TestDataStore/TestConnection.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::EngineTestStore {

class EngineStoredTable;

// Tables live as long as the connection and are seen by each of its statements; names compare without
// regard to ASCII case, and catalogs and schemas are not kept. Nothing is locked: a connection's
// statements run one at a time.
class EngineConnection : public TestDataStore::TestConnection {
public:
    // The connection keys and the engine switches they set; each takes Y or N.
    struct EngineSwitchKey {
        const char16_t* key;
        int32_t property;
    };
    static const std::vector<EngineSwitchKey>& GetEngineSwitchKeys();

    explicit EngineConnection(DSI::IEnvironment* environment);
    ~EngineConnection() override;

    // The test data store's login rule, then the switch keys; any value but Y or N (any case) is
    // refused with HY024.
    void Connect(const Support::DSIConnSettingRequestMap& settings) override;
    Support::AutoPtr<DSI::IStatement> CreateStatement() override;

    // Set on every new statement's engine, in key order.
    const std::vector<std::pair<int32_t, Support::orvex_wstring>>& GetEngineSwitches() const {
        return m_engineSwitches;
    }

    bool IsEngineSwitchOn(int32_t property) const;

    // Null when there is no such table.
    std::shared_ptr<EngineStoredTable> FindTable(const Support::orvex_wstring& name) const;
    // 42S01 when the name is taken.
    void CreateTable(const Support::orvex_wstring& name, DSI::IColumns& columns);
    // 42S02 when there is no such table. Opens of the table keep its rows until they close.
    void DropTable(const Support::orvex_wstring& name);
    // In name order.
    std::vector<Support::orvex_wstring> GetTableNames() const;

    // The name with ASCII letters in upper case: how the store compares names.
    static std::u16string FoldName(const Support::orvex_wstring& name);

private:
    std::vector<std::pair<int32_t, Support::orvex_wstring>> m_engineSwitches;
    std::map<std::u16string, std::shared_ptr<EngineStoredTable>> m_tables;
};

}  // namespace Orvex::EngineTestStore
