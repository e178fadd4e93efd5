// TestDataEngine: an SQL data engine over in-memory tables, procedures and type information, with a
// coercion handler that records what the engine asked, for the engine's tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DSI/IQueryExecutor.h"
#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/AttributeData.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/DSI/CatalogTestSupport.h"
#include "tests/DSI/FakeObjectChain.h"
#include "tests/SQLEngine/DSIExt/ListedNames.h"

namespace Orvex::SQLEngine::Testing {

// Records each hook by name, in call order. A hook with an answer set returns a new description of
// that SQL type; the others keep the engine's rule.
class RecordingCoercionHandler : public DSIExtCoercionHandler {
public:
    using Type = Support::SqlTypeMetadata;
    using Column = DSI::DSIColumnMetadata;

    Support::AutoPtr<Type> CoerceComparisonType(const Type&, const Type&, uint64_t leftSize,
                                                uint64_t rightSize) override {
        m_comparisonSizes = {leftSize, rightSize};
        return Answer("CoerceComparisonType");
    }
    Support::AutoPtr<Type> CoerceInPredicateType(const Type&, const std::vector<const Type*>&, uint64_t,
                                                 const std::vector<uint64_t>&) override {
        return Answer("CoerceInPredicateType");
    }
    Support::AutoPtr<Type> CoerceLikeType(const Type&, const Type&, uint64_t, uint64_t) override {
        return Answer("CoerceLikeType");
    }
    Support::AutoPtr<Type> CoerceDivideType(const Type&, const Type&, uint64_t, uint64_t) override {
        return Answer("CoerceDivideType");
    }
    void OnDivideCoercionDone(const Column&, const Column&, Column&) override {
        Record("OnDivideCoercionDone");
    }
    Support::AutoPtr<Type> CoerceMinusType(const Type&, const Type&, uint64_t, uint64_t) override {
        return Answer("CoerceMinusType");
    }
    void OnMinusCoercionDone(const Column&, const Column&, Column&) override {
        Record("OnMinusCoercionDone");
    }
    Support::AutoPtr<Type> CoerceMultiplyType(const Type&, const Type&, uint64_t, uint64_t) override {
        return Answer("CoerceMultiplyType");
    }
    void OnMultiplyCoercionDone(const Column&, const Column&, Column&) override {
        Record("OnMultiplyCoercionDone");
    }
    Support::AutoPtr<Type> CoercePlusType(const Type&, const Type&, uint64_t, uint64_t) override {
        return Answer("CoercePlusType");
    }
    void OnPlusCoercionDone(const Column&, const Column&, Column&) override { Record("OnPlusCoercionDone"); }
    Support::AutoPtr<Type> CoerceUnionType(const Type&, const Type&, uint64_t, uint64_t) override {
        return Answer("CoerceUnionType");
    }
    void OnUnionCoercionDone(const Column&, const Column&, Column&) override {
        Record("OnUnionCoercionDone");
    }
    Support::AutoPtr<Type> CoerceScalarFnResultType(const Type&, const Type&, uint64_t, uint64_t) override {
        return Answer("CoerceScalarFnResultType");
    }
    void OnCoercionDone(const Column&, const Column&, Column&) override { Record("OnCoercionDone"); }

    // The hooks' own names, in the order asked: a statement asks several, and a copy of each name would
    // be an allocation the engine's own handler never makes.
    std::vector<std::string_view> m_calls;
    std::map<std::string, int16_t, std::less<>> m_answers;
    // The operand sizes of the last comparison asked.
    std::array<uint64_t, 2> m_comparisonSizes{};

private:
    void Record(const char* hook) {
        if (m_calls.empty()) {
            m_calls.reserve(8);
        }
        m_calls.emplace_back(hook);
    }
    Support::AutoPtr<Type> Answer(const char* hook) {
        Record(hook);
        auto found = m_answers.find(hook);
        if (found == m_answers.end()) {
            return nullptr;
        }
        return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(found->second, false,
                                                                                       0);
    }
};

// The default hooks, with the recording coercion handler in place of the engine's.
class RecordingBehaviorProvider : public DSIExtCustomBehaviorProvider {
public:
    void InitializeCoercionHandler() override {
        SetCoercionHandler(Support::AutoPtr<ICoercionHandler>(new RecordingCoercionHandler()));
    }
    RecordingCoercionHandler* GetRecordingHandler() const {
        return static_cast<RecordingCoercionHandler*>(GetCoercionHandler());
    }
};

// One type-information row: the data source's name for a type (null for a NULL cell), its SQL type code
// and the variant of that type it names.
struct TestTypeName {
    const char16_t* name;
    int16_t sqlType;
    int16_t userDataType = 0;
};

// Tables, procedures and type names live in the engine; names match exactly.
class TestDataEngine : public DSIExtSqlDataEngine {
public:
    explicit TestDataEngine(DSI::IStatement* statement) : DSIExtSqlDataEngine(statement, true) {}

    void AddTable(Support::SharedPtr<DSIExtResultSet> table) {
        Support::orvex_wstring catalog;
        Support::orvex_wstring schema;
        Support::orvex_wstring name;
        table->GetCatalogName(catalog);
        table->GetSchemaName(schema);
        table->GetTableName(name);
        m_tableNames.push_back({catalog, schema, name});
        m_tables[ObjectKey::Of(catalog, schema, name)] = std::move(table);
    }
    void AddProcedure(Support::SharedPtr<DSIExtProcedure> procedure) {
        Support::orvex_wstring catalog;
        Support::orvex_wstring schema;
        Support::orvex_wstring name;
        procedure->GetCatalogName(catalog);
        procedure->GetSchemaName(schema);
        procedure->GetProcedureName(name);
        m_procedureNames.push_back({catalog, schema, name});
        m_procedures[ObjectKey::Of(catalog, schema, name)] = std::move(procedure);
    }
    void SetTypeNames(std::vector<TestTypeName> types) { m_types = std::move(types); }

    Support::SharedPtr<DSIExtResultSet> OpenTable(const Support::orvex_wstring& catalog,
                                                  const Support::orvex_wstring& schema,
                                                  const Support::orvex_wstring& table,
                                                  int32_t openMode) override {
        if (m_recording) {
            m_openModes.push_back(openMode);
        }
        if (m_onOpen) {
            m_onOpen(table);
        }
        auto found = m_tables.find(ObjectKey::ViewOf(catalog, schema, table));
        return found == m_tables.end() ? nullptr : found->second;
    }
    Support::SharedPtr<DSIExtProcedure> OpenProcedure(const Support::orvex_wstring& catalog,
                                                      const Support::orvex_wstring& schema,
                                                      const Support::orvex_wstring& procedure) override {
        if (m_onOpen) {
            m_onOpen(procedure);
        }
        auto found = m_procedures.find(ObjectKey::ViewOf(catalog, schema, procedure));
        return found == m_procedures.end() ? nullptr : found->second;
    }
    // Type information only; every other catalog function has no rows.
    Support::AutoPtr<DSI::DSIMetadataSource> MakeNewMetadataTable(DSI::MetadataTableID id,
                                                                  DSI::DSIMetadataRestrictions& restrictions,
                                                                  const Support::orvex_wstring&,
                                                                  const Support::orvex_wstring&,
                                                                  bool) override {
        if (id != DSI::DSI_TYPE_INFO_METADATA) {
            return nullptr;
        }
        ++m_typeInfoReads;
        std::vector<DSI::Testing::Row> rows;
        for (const TestTypeName& type : m_types) {
            DSI::Testing::Row row;
            row[DSI::DSI_TYPE_NAME] =
                type.name != nullptr ? DSI::Testing::Cell(type.name) : DSI::Testing::Cell();
            row[DSI::DSI_DATA_TYPE] = DSI::Testing::Cell(static_cast<int32_t>(type.sqlType));
            row[DSI::DSI_USER_DATA_TYPE] = DSI::Testing::Cell(static_cast<int32_t>(type.userDataType));
            rows.push_back(std::move(row));
        }
        return Support::AutoPtr<DSI::DSIMetadataSource>(
            new DSI::Testing::RowsMetadataSource(restrictions, std::move(rows)));
    }
    // Lists the tables and procedures in the order they were added.
    Support::AutoPtr<MetadataHelper> CreateMetadataHelper() override {
        return Support::AutoPtr<MetadataHelper>(new ListedNames(m_tableNames, m_procedureNames));
    }
    Support::AutoPtr<DSIExtCustomBehaviorProvider> CreateCustomBehaviorProvider() override {
        if (!m_recording) {
            return DSIExtSqlDataEngine::CreateCustomBehaviorProvider();
        }
        return Support::AutoPtr<DSIExtCustomBehaviorProvider>(new RecordingBehaviorProvider());
    }
    // With m_onStatements set, Prepare hands the built statements there and returns no executor.
    Support::AutoPtr<DSI::IQueryExecutor> CreateQueryExecutor(
        Support::AutoPtr<AEStatements> statements) override {
        if (m_onStatements) {
            m_onStatements(std::move(statements));
            return nullptr;
        }
        return DSIExtSqlDataEngine::CreateQueryExecutor(std::move(statements));
    }

    // Off, the engine records no open modes and keeps the engine's own coercion handler: a benchmark
    // then pays for what a driver's engine does, not for the tests' records growing over its run.
    bool m_recording = true;
    std::vector<int32_t> m_openModes;
    int m_typeInfoReads = 0;
    // Runs first in each OpenTable and OpenProcedure, with the object's name: a test makes opening fail
    // here.
    std::function<void(const Support::orvex_wstring& table)> m_onOpen;
    std::function<void(Support::AutoPtr<AEStatements> statements)> m_onStatements;

private:
    // Catalog, schema and name; NULL is the empty name. Lookups compare the caller's texts in place.
    using ObjectView = std::array<std::u16string_view, 3>;
    struct ObjectKey {
        std::array<std::u16string, 3> parts;

        static std::u16string_view PartView(const Support::orvex_wstring& part) {
            return part.IsNull()
                       ? std::u16string_view()
                       : std::u16string_view(part.GetConstBuffer(), static_cast<size_t>(part.GetLength()));
        }
        static ObjectView ViewOf(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                                 const Support::orvex_wstring& name) {
            return {PartView(catalog), PartView(schema), PartView(name)};
        }
        static ObjectKey Of(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                            const Support::orvex_wstring& name) {
            return {{catalog.GetAsWString(), schema.GetAsWString(), name.GetAsWString()}};
        }
        ObjectView AsView() const { return {parts[0], parts[1], parts[2]}; }
    };
    struct ObjectKeyLess {
        using is_transparent = void;
        static ObjectView ViewOf(const ObjectKey& key) { return key.AsView(); }
        static const ObjectView& ViewOf(const ObjectView& view) { return view; }
        template <typename Left, typename Right>
        bool operator()(const Left& left, const Right& right) const {
            const ObjectView& leftView = ViewOf(left);
            const ObjectView& rightView = ViewOf(right);
            for (size_t i = 0; i < leftView.size(); ++i) {
                if (const int order = leftView[i].compare(rightView[i]); order != 0) {
                    return order < 0;
                }
            }
            return false;
        }
    };

    std::map<ObjectKey, Support::SharedPtr<DSIExtResultSet>, ObjectKeyLess> m_tables;
    std::map<ObjectKey, Support::SharedPtr<DSIExtProcedure>, ObjectKeyLess> m_procedures;
    std::vector<ListedNames::Name> m_tableNames;
    std::vector<ListedNames::Name> m_procedureNames;
    std::vector<TestTypeName> m_types{{u"INTEGER", 4},
                                      {u"VARCHAR", 12},
                                      {u"DECIMAL", 3},
                                      {u"TIMESTAMP", 93},
                                      {u"CHAR", 1},
                                      {u"BINARY", -2},
                                      {u"DOUBLE", 8},
                                      {u"INTERVAL DAY TO SECOND", 110},
                                      {u"INTERVAL DAY TO HOUR", 108}};
};

// A statement of a connection that answers what the engine reads, and a test data engine on it. The
// objects point at each other, so the whole stays where it was made.
class TestEngine {
public:
    TestEngine() {
        Set(9, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"Y")));
        Set(16, Support::AttributeData::MakeNewUInt32(0));
        Set(17, Support::AttributeData::MakeNewInt32(1));
        Set(22, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"db")));
        Set(57, Support::AttributeData::MakeNewUInt16(1));
        Set(65, Support::AttributeData::MakeNewUInt32(0));
        Set(67, Support::AttributeData::MakeNewUInt32(0));
        Set(89, Support::AttributeData::MakeNewUInt32(0));
        // Row counts per parameter set; a result set per set is never asked for.
        Set(95, Support::AttributeData::MakeNewUInt32(1));
        Set(149, Support::AttributeData::MakeNewUInt32(3));
        Set(99, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"schema")));
        // The parser's limits: none, apart from 128-unit identifiers.
        for (int32_t key : {77, 79, 82}) {
            Set(key, Support::AttributeData::MakeNewUInt32(0));
        }
        for (int32_t key : {66, 68, 69, 70, 71, 72, 73, 75, 78, 81, 83, 84, 85}) {
            Set(key, Support::AttributeData::MakeNewUInt16(0));
        }
        Set(76, Support::AttributeData::MakeNewUInt16(128));
        Set(62, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"")));
        Set(80, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"N")));
        // The data source takes writes.
        Set(40, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"N")));
    }
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    void Set(int32_t connectionKey, Support::AutoPtr<Support::AttributeData> value) {
        m_chain.connection.SetProperty(connectionKey, std::move(value));
    }
    void SetEngineSwitch(int32_t key, const char16_t* value) {
        m_engine.SetProperty(key, Support::AttributeData::MakeNewWString(Support::orvex_wstring(value)));
    }
    // A context made now, as Prepare makes one.
    Support::SharedPtr<DSIExtDataEngineContext> MakeContext() {
        return Support::SharedPtr<DSIExtDataEngineContext>(
            new DSIExtDataEngineContext(&m_chain.statement, &m_engine));
    }

    DSI::Testing::FakeObjectChain& Chain() { return m_chain; }
    DSI::Testing::FakeStatement& Statement() { return m_chain.statement; }
    DSI::Testing::FakeConnection& Connection() { return m_chain.connection; }
    TestDataEngine& Engine() { return m_engine; }

private:
    DSI::Testing::FakeObjectChain m_chain;
    TestDataEngine m_engine{&m_chain.statement};
};

// A context together with the engine and connection it reads; the context goes first.
class TestContext {
public:
    TestContext() : m_engine(new TestEngine()) {}

    DSIExtDataEngineContext* get() const { return m_context.Get(); }
    DSIExtDataEngineContext* operator->() const { return m_context.Get(); }
    TestEngine& Engine() const { return *m_engine; }
    void Make() { m_context = m_engine->MakeContext(); }

private:
    std::unique_ptr<TestEngine> m_engine;
    Support::SharedPtr<DSIExtDataEngineContext> m_context;
};

}  // namespace Orvex::SQLEngine::Testing
