#include "EngineTestStore/EngineConnection.h"

#include "DSI/DSIConnectionPropertyTable.h"
#include "EngineTestStore/EngineStatement.h"
#include "EngineTestStore/EngineStoreError.h"
#include "EngineTestStore/EngineStoredTable.h"
#include "Support/AsciiCase.h"
#include "Support/AttributeData.h"
#include "Support/Variant.h"

namespace Orvex::EngineTestStore {

namespace {

constexpr int32_t kEngineConnectionDbmsName = 41;
constexpr int32_t kEngineConnectionDbmsVersion = 42;
constexpr int32_t kEngineConnectionCreateTable = 34;
constexpr int32_t kEngineConnectionDropTable = 52;
constexpr int32_t kEngineConnectionIndexStatements = 44;
constexpr uint32_t kEngineConnectionCreateAndDropIndex = 0x3;

}  // namespace

const std::vector<EngineConnection::EngineSwitchKey>& EngineConnection::GetEngineSwitchKeys() {
    static const std::vector<EngineSwitchKey> keys{{u"NullAsEmpty", 0},
                                                   {u"IndexedJoins", 1},
                                                   {u"CacheBaseTables", 2},
                                                   {u"Optimizer", 3},
                                                   {u"ExecutionTreeLog", 8},
                                                   {u"IndexSeeks", 9}};
    return keys;
}

EngineConnection::EngineConnection(DSI::IEnvironment* environment) : TestConnection(environment) {
    SetProperty(kEngineConnectionDbmsName,
                Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"Orvex Engine Test Store")));
    SetProperty(kEngineConnectionDbmsVersion,
                Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"01.00.0000")));
    // CREATE TABLE and DROP TABLE, plainly.
    SetProperty(kEngineConnectionCreateTable, Support::AttributeData::MakeNewUInt32(1));
    SetProperty(kEngineConnectionDropTable, Support::AttributeData::MakeNewUInt32(1));
    SetProperty(kEngineConnectionIndexStatements,
                Support::AttributeData::MakeNewUInt32(kEngineConnectionCreateAndDropIndex));
    SetProperty(DSI::DSI_CONN_PROCEDURE_TERM,
                Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"procedure")));
    SetProperty(DSI::DSI_CONN_PROCEDURES,
                Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"Y")));
}

EngineConnection::~EngineConnection() = default;

void EngineConnection::Connect(const Support::DSIConnSettingRequestMap& settings) {
    TestConnection::Connect(settings);
    std::vector<std::pair<int32_t, Support::orvex_wstring>> switches;
    for (const EngineSwitchKey& key : GetEngineSwitchKeys()) {
        const Support::Variant* value = nullptr;
        if (!GetOptionalSetting(Support::orvex_wstring(key.key), settings, value)) {
            continue;
        }
        Support::orvex_wstring text = value->GetWStringValue();
        text.ToUpper();
        if (text != Support::orvex_wstring(u"Y") && text != Support::orvex_wstring(u"N")) {
            ThrowEngineStoreError(EngineStoreErrorCode::BadSwitchValue, "HY024",
                                  std::u16string(key.key) + u" takes Y or N.");
        }
        switches.emplace_back(key.property, text);
    }
    m_engineSwitches = std::move(switches);
}

Support::AutoPtr<DSI::IStatement> EngineConnection::CreateStatement() {
    return Support::AutoPtr<DSI::IStatement>(new EngineStatement(this));
}

bool EngineConnection::IsEngineSwitchOn(int32_t property) const {
    for (const auto& [key, value] : m_engineSwitches) {
        if (key == property) {
            return value == Support::orvex_wstring(u"Y");
        }
    }
    return false;
}

std::u16string EngineConnection::FoldName(const Support::orvex_wstring& name) {
    std::u16string key = name.GetAsWString();
    Support::ToUpperAsciiInPlace(key);
    return key;
}

std::shared_ptr<EngineStoredTable> EngineConnection::FindTable(const Support::orvex_wstring& name) const {
    auto found = m_tables.find(FoldName(name));
    return found == m_tables.end() ? nullptr : found->second;
}

void EngineConnection::CreateTable(const Support::orvex_wstring& name, DSI::IColumns& columns) {
    std::u16string key = FoldName(name);
    if (m_tables.count(key) != 0) {
        ThrowEngineStoreError(EngineStoreErrorCode::TableExists, "42S01",
                              u"Table " + name.GetAsWString() + u" already exists.");
    }
    m_tables.emplace(std::move(key), std::make_shared<EngineStoredTable>(name, columns));
}

void EngineConnection::DropTable(const Support::orvex_wstring& name) {
    auto found = m_tables.find(FoldName(name));
    if (found == m_tables.end()) {
        ThrowEngineStoreError(EngineStoreErrorCode::NoSuchTable, "42S02",
                              u"Table " + name.GetAsWString() + u" does not exist.");
    }
    found->second->MarkDropped();
    m_tables.erase(found);
}

std::vector<Support::orvex_wstring> EngineConnection::GetTableNames() const {
    std::vector<Support::orvex_wstring> names;
    names.reserve(m_tables.size());
    for (const auto& entry : m_tables) {
        names.push_back(entry.second->GetName());
    }
    return names;
}

}  // namespace Orvex::EngineTestStore
