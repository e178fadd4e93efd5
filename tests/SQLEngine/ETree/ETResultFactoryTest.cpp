// The result factories: the choice by statement kind, the life of a kept tree, row counts per set and
// cumulative, and the binding of the application's parameters, over statements built from SQL text.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResults.h"
#include "DSI/MemoryFileBlock.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtOperationTracker.h"
#include "SQLEngine/DSIExt/DSIExtParameterDescription.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETProcedureResultFactory.h"
#include "SQLEngine/ETree/ETResultSetFactory.h"
#include "SQLEngine/ETree/ETRowCountResultFactory.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/DSIExt/DumpDirectory.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Statement/MemoryTable.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;

// The error the action raises as "key | parameter ...", without the source line that ends the
// internal errors' parameters.
template <class Action>
std::string FactoryErrorText(Action action) {
    std::string text = Testing::ErrorTextOf(action);
    const size_t bar = text.rfind(" | ");
    const size_t unit = bar == std::string::npos || bar == 0 ? std::string::npos : text.rfind(" | ", bar - 1);
    if (unit != std::string::npos && text.compare(unit + 3, 2, "ET") == 0 &&
        text.find_first_not_of("0123456789", bar + 3) == std::string::npos) {
        text.erase(bar);
    }
    return text;
}

// One parameter as the application binds it: direction, SQL type, NULL and default requests.
class BoundSource : public Testing::FakeParameterSource {
public:
    BoundSource(uint16_t number, std::string bytes, int16_t direction = 1, int16_t sqlType = 12)
        : FakeParameterSource(number, sqlType, std::move(bytes)), m_direction(direction) {}
    int16_t GetParameterType() override { return m_direction; }
    bool IsNull() override { return m_isNull; }
    bool IsDefault() override { return m_isDefault; }
    bool IsMetadataChanged() override { return m_isMetadataChanged; }

    bool m_isNull = false;
    bool m_isDefault = false;
    bool m_isMetadataChanged = false;

private:
    int16_t m_direction;
};

// What the scripted trees of one factory saw.
struct FactoryScript {
    int builds = 0;
    int runs = 0;
    // Run number (from 1) that throws.
    int failingRun = 0;
    // Each run's parameter values, "NULL" and "DEFAULT" for those; runs joined by ";".
    std::string values;
};

std::string FactoryParameterText(ETParameter& parameter) {
    if (parameter.IsDefault()) {
        return "DEFAULT";
    }
    ETDataRequest request(12, false);
    parameter.RetrieveData(request);
    Support::SqlData& cell = *request.GetSqlData();
    return cell.IsNull() ? "NULL" : std::string(static_cast<const char*>(cell.GetBuffer()), cell.GetLength());
}

// Reports one row per run and records the values of its parameter nodes.
class ScriptedRowCountStatement : public ETRowCountStatement {
public:
    explicit ScriptedRowCountStatement(FactoryScript& script) : m_script(script) {}
    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"ScriptedRowCountStatement"; }
    void Execute() override {
        ++m_script.runs;
        std::string values;
        for (const AutoPtr<ETParameter>& parameter : m_parameters) {
            values += (values.empty() ? "" : ",") + FactoryParameterText(*parameter);
        }
        m_script.values += (m_script.values.empty() ? "" : ";") + values;
        if (m_script.runs == m_script.failingRun) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::DivisionByZero));
        }
    }
    int64_t GetRowCount() override { return 1; }

    std::vector<AutoPtr<ETParameter>> m_parameters;

private:
    FactoryScript& m_script;
};

// Builds a parameter node per marker of the optimized copy, as the materializer registers them.
SharedPtr<ETStatement> ScriptedRowCountTree(AEStatement* statement, FactoryScript& script) {
    ++script.builds;
    auto* tree = new ScriptedRowCountStatement(script);
    SharedPtr<ETStatement> root(tree);
    for (AEParameter* marker : statement->GetDynamicParameters()) {
        int32_t length = 0;
        const void* value = marker->GetInputValue(length);
        tree->m_parameters.emplace_back(
            new ETParameter(value, static_cast<uint64_t>(length), marker->UseDefaultValue(), nullptr));
        statement->RegisterETParameter(marker->GetParameterIndex(), tree->m_parameters.back().get());
    }
    return root;
}

class ScriptedRowCountFactory : public ETRowCountResultFactory {
public:
    ScriptedRowCountFactory(AEStatement* statement, DSIExtExecutorContext* context, bool cumulative,
                            FactoryScript& script)
        : ETRowCountResultFactory(statement, context, cumulative, false), m_script(script) {}

protected:
    SharedPtr<ETStatement> Materialize(AEStatement* statement) override {
        return ScriptedRowCountTree(statement, m_script);
    }

private:
    FactoryScript& m_script;
};

// Each tree is one row holding the text of the set's first parameter.
class ScriptedResultSetFactory : public ETResultSetFactory {
public:
    ScriptedResultSetFactory(AEQuery* query, DSIExtExecutorContext* context, FactoryScript& script)
        : ETResultSetFactory(query, context, false, false), m_script(script) {}

protected:
    SharedPtr<ETStatement> Materialize(AEStatement* statement) override {
        ++m_script.builds;
        int32_t length = 0;
        const void* value = statement->GetDynamicParameters().front()->GetInputValue(length);
        ETParameter parameter(value, static_cast<uint64_t>(length), false, nullptr);
        return SharedPtr<ETStatement>(new ETQuery(AutoPtr<ETRelationalExpr>(
            new Testing::TextRows({u"a"}, {{Testing::TextCell(FactoryParameterText(parameter))}}))));
    }

private:
    FactoryScript& m_script;
};

// Each tree is the call's procedure node over the copy's procedure, without arguments.
class ScriptedProcedureFactory : public ETProcedureResultFactory {
public:
    ScriptedProcedureFactory(AEProcedureCall* call, DSIExtExecutorContext* context, bool cumulative,
                             FactoryScript& script)
        : ETProcedureResultFactory(call, context, cumulative, false), m_script(script) {}

protected:
    SharedPtr<ETStatement> Materialize(AEStatement* statement) override {
        ++m_script.builds;
        AEProcedure* procedure = static_cast<AEProcedureCall*>(statement)->GetOperand();
        AutoPtr<ETRelationalExpr> node(new ETProcedure(procedure->GetProcedure(),
                                                       &procedure->GetExpectedArgMetadata(),
                                                       AutoPtr<ETValueList>(new ETValueList()), false));
        return SharedPtr<ETStatement>(new ETProcedureCall(node));
    }

private:
    FactoryScript& m_script;
};

// A procedure of catalog "db" whose parameters have the given kinds (1 input with a default, 4 output,
// 5 return value), all INTEGER; its one result is a row count.
class FactoryTestProcedure : public DSIExtProcedure {
public:
    FactoryTestProcedure(const char16_t* name, std::vector<int16_t> kinds)
        : DSIExtProcedure(u"db", u"", name) {
        m_results.AddResult(AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(7)));
        uint16_t index = 0;
        for (int16_t kind : kinds) {
            AutoPtr<DSIExtParameterDescription> description(new DSIExtParameterDescription());
            description->m_kind = kind;
            description->m_parameterIndex = index++;
            description->m_type = Testing::MakeType(DSI::Testing::kInteger, 0);
            description->m_hasDefaultValue = kind == 1;
            m_params.push_back(std::move(description));
        }
    }
    void Execute(const std::vector<DSIExtParameterValue*>&) override {}
    const std::vector<AutoPtr<DSIExtParameterDescription>>* GetParameters() override { return &m_params; }

protected:
    DSI::IResults* CreateResults() override { return &m_results; }

private:
    std::vector<AutoPtr<DSIExtParameterDescription>> m_params;
    DSI::DSIResults m_results;
};

class ResultFactories : public testing::Test {
protected:
    void SetUp() override {
        m_test.Set(10, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u".")));
        // CREATE TABLE and DROP TABLE are supported.
        m_test.Set(34, Support::AttributeData::MakeNewUInt32(1));
        m_test.Set(52, Support::AttributeData::MakeNewUInt32(1));
        m_test.Engine().m_onStatements = [this](AutoPtr<AEStatements> statements) {
            m_statements = std::move(statements);
        };
        // A writable table of two rows.
        m_table = Testing::MakeMemoryTable(
            u"t", {{u"a"}, {u"s", DSI::Testing::kVarChar, 20}, {u"u", DSI::Testing::kVarChar, 20}},
            {{Testing::CellOf<int32_t>(1), std::nullopt, std::nullopt},
             {Testing::CellOf<int32_t>(4), std::nullopt, std::nullopt}});
        m_table->m_catalog = u"db";
        m_test.Engine().AddTable(m_table);
        m_test.Engine().AddProcedure(SharedPtr<DSIExtProcedure>(new FactoryTestProcedure(u"p", {5, 1, 4})));
    }

    // The statement of the text, in a query executor of the engine's, whose context the factories use.
    // It sets m_context, so it runs in a statement of its own before anything reads that: the order a
    // call's arguments are evaluated in differs between compilers.
    AEStatement* Prepare(const std::string& sql) {
        m_executor.reset();
        m_test.Engine().Prepare(
            Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
        AEStatement* statement = m_statements->GetStatement(0);
        m_executor.reset(
            new DSIExtQueryExecutor(std::move(m_statements), m_test.Engine().GetSharedContext(), nullptr));
        m_context = m_executor->GetExecutorContext();
        // An execution hands the context the statement's listener.
        m_context->SetWarningListener(&m_warnings);
        return statement;
    }

    // Readies an execution and runs each set; the sets are the sources of each set.
    static void Run(ETResultFactory& factory, const std::vector<std::vector<DSI::IParameterSource*>>& sets,
                    bool descriptionChanged = false) {
        factory.PrepareExecution(sets.size(), descriptionChanged);
        for (const std::vector<DSI::IParameterSource*>& inputs : sets) {
            factory.ExecuteParameterSet(inputs, {}, nullptr);
        }
    }

    static std::vector<int64_t> RowCounts(ETResultFactory& factory) {
        AutoPtr<DSI::IResults> results = factory.GetResults();
        std::vector<int64_t> counts;
        results->Reset();
        for (DSI::IResult* result = results->GetCurrentResult(); result != nullptr;
             result = results->MoveToNextResult() ? results->GetCurrentResult() : nullptr) {
            counts.push_back(result->GetRowCount());
        }
        return counts;
    }

    // The first column of every row of the first result, read as the C type.
    template <class T>
    static std::vector<T> ReadColumn(ETResultFactory& factory) {
        AutoPtr<DSI::IResults> results = factory.GetResults();
        results->Reset();
        DSI::IResult& result = *results->GetCurrentResult();
        result.SetCursorType(DSI::CURSOR_TYPE_FORWARD_ONLY);
        AutoPtr<Support::SqlData> cell(Support::SqlDataFactory::GetInstance().CreateNewSqlData(
            result.GetSelectColumns()->GetColumn(0)->GetMetadata()));
        std::vector<T> values;
        while (result.Move(DSI::FETCH_NEXT, 0)) {
            result.RetrieveData(0, cell.get(), 0, -1);
            T value;
            std::memcpy(&value, cell->GetBuffer(), sizeof(value));
            values.push_back(value);
        }
        result.CloseCursor();
        return values;
    }

    Testing::TestEngine m_test;
    AutoPtr<AEStatements> m_statements;
    AutoPtr<DSIExtQueryExecutor> m_executor;
    DSIExtExecutorContext* m_context = nullptr;
    Testing::WarningCollector m_warnings;
    SharedPtr<Testing::MemoryTable> m_table;
};

TEST_F(ResultFactories, TheStatementKindChoosesTheFactory) {
    struct Case {
        const char* sql;
        const char* kind;
    };
    const Case cases[] = {
        {"SELECT a FROM t", "result set"},
        {"INSERT INTO t (a) VALUES (1)", "row count"},
        {"UPDATE t SET a = 2", "row count"},
        {"DELETE FROM t", "row count"},
        {"CREATE TABLE n (x INTEGER)", "row count"},
        {"DROP TABLE t", "row count"},
        {"{CALL p(?, ?)}", "procedure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        AEStatement* statement = nullptr;
        ASSERT_EQ(FactoryErrorText([&] { statement = Prepare(c.sql); }), "no error");
        AutoPtr<ETResultFactory> factory = ETResultFactory::CreateResultFactory(statement, m_context);
        const char* kind = dynamic_cast<ETResultSetFactory*>(factory.get()) != nullptr         ? "result set"
                           : dynamic_cast<ETRowCountResultFactory*>(factory.get()) != nullptr  ? "row count"
                           : dynamic_cast<ETProcedureResultFactory*>(factory.get()) != nullptr ? "procedure"
                                                                                               : "none";
        EXPECT_STREQ(kind, c.kind);
    }
    // A connection that wants one result set per parameter set prepares nothing.
    m_test.Set(149, Support::AttributeData::MakeNewUInt32(2));
    AEStatement* query = Prepare("SELECT a FROM t");
    EXPECT_EQ(FactoryErrorText([&] { ETResultFactory::CreateResultFactory(query, m_context); }),
              "InvalidArgument | ETResultFactory");
}

// Nothing is built when a statement is prepared: its description comes from the algebra, and the tree
// that reads the table is made when it runs.
TEST_F(ResultFactories, TheTreeIsBuiltAtExecution) {
    AEStatement* statement = Prepare("SELECT a FROM t");
    AutoPtr<ETResultFactory> factory = ETResultFactory::CreateResultFactory(statement, m_context);
    AutoPtr<DSI::IResults> prepared = factory->GetMetadataResults();
    DSI::IResult* description = prepared->GetCurrentResult();
    EXPECT_EQ(description->GetResultType(), DSI::RESULT_TYPE_ROW_SET);
    EXPECT_EQ(description->GetRowCount(), -1);
    EXPECT_EQ(description->GetSelectColumns()->GetColumnCount(), 1);
    EXPECT_FALSE(description->Move(DSI::FETCH_NEXT, 0));
    EXPECT_EQ(FactoryErrorText([&] { description->RetrieveData(0, nullptr, 0, -1); }),
              "InvalidOperation | RetrieveData | ETResultFactory");
    EXPECT_EQ(FactoryErrorText([&] { factory->GetETreeLog(); }),
              "InvalidOperation | GetETreeLog | ETResultSetFactory");
    EXPECT_EQ(m_table->m_opens, 0);
    Run(*factory, {{}});
    EXPECT_EQ(ReadColumn<int32_t>(*factory), (std::vector<int32_t>{1, 4}));
}

// A kept tree is reused while it fits and rebuilt when it does not: each row is one execution.
TEST_F(ResultFactories, TheRowCountTreeIsKeptWhileItFits) {
    struct Step {
        const char* name;
        size_t sets;
        bool descriptionChanged;
        int builds;
    };
    BoundSource a(1, "a");
    BoundSource b(1, "b");
    FactoryScript script;
    AEStatement* statement = Prepare("INSERT INTO t (s) VALUES (?)");
    ScriptedRowCountFactory factory(statement, m_context, false, script);
    const Step steps[] = {
        {"three sets build once", 3, false, 1},
        {"the same count reuses it", 3, false, 1},
        {"another count rebuilds", 2, false, 2},
        {"a bound type rebuilds", 2, true, 3},
        {"one set after several rebuilds", 1, false, 4},
        {"one set after one set rebuilds, as its optimizer may have read the value", 1, false, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        std::vector<std::vector<DSI::IParameterSource*>> sets;
        for (size_t set = 0; set < step.sets; ++set) {
            sets.push_back({set % 2 == 0 ? &a : &b});
        }
        Run(factory, sets, step.descriptionChanged);
        EXPECT_EQ(script.builds, step.builds);
        EXPECT_EQ(RowCounts(factory), std::vector<int64_t>(step.sets, 1));
    }
    // Every set ran with its own value, on a new tree or a re-bound one.
    EXPECT_EQ(script.values, "a;b;a;a;b;a;a;b;a;b;a;a");
}

// Each tree built goes to "ETree.log" when the engine asks for it; a reused tree is not written again.
TEST_F(ResultFactories, EachBuiltTreeIsLoggedOnce) {
    Testing::DumpDirectory directory;
    m_test.SetEngineSwitch(8, u"Y");
    FactoryScript script;
    AEStatement* statement = Prepare("INSERT INTO t (a) VALUES (1)");
    ScriptedRowCountFactory factory(statement, m_context, false, script);
    Run(factory, {{}});
    Run(factory, {{}});
    Run(factory, {{}, {}});
    const std::string log = directory.Read("ETree.log");
    const std::string section = "ETResult::LogETree: ETree " + std::string(58, '=');
    size_t sections = 0;
    for (size_t at = log.find(section); at != std::string::npos; at = log.find(section, at + 1)) {
        ++sections;
    }
    EXPECT_EQ(script.builds, 2);
    EXPECT_EQ(sections, 2u) << log;
}

TEST_F(ResultFactories, WithoutParametersOneSetKeepsTheTree) {
    FactoryScript script;
    AEStatement* statement = Prepare("INSERT INTO t (a) VALUES (1)");
    ScriptedRowCountFactory factory(statement, m_context, false, script);
    Run(factory, {{}});
    Run(factory, {{}});
    EXPECT_EQ(script.builds, 1);
    EXPECT_EQ(script.runs, 2);
}

// The prepared statement never changes: each build works on a copy.
TEST_F(ResultFactories, EveryBuildWorksOnACopy) {
    FactoryScript script;
    AEStatement* prepared = Prepare("INSERT INTO t (s) VALUES (?)");
    const std::string before = Testing::CompactAETreeText(prepared);
    ScriptedRowCountFactory factory(prepared, m_context, false, script);
    BoundSource a(1, "a");
    Run(factory, {{&a}, {&a}});
    EXPECT_TRUE(prepared->GetETParameters().empty());
    EXPECT_EQ(Testing::CompactAETreeText(prepared), before);
}

// A tree whose run threw may hold what that run left behind: the next execution builds a new one.
TEST_F(ResultFactories, ATreeThatThrewIsRebuilt) {
    FactoryScript script;
    script.failingRun = 2;
    AEStatement* statement = Prepare("INSERT INTO t (s) VALUES (?)");
    ScriptedRowCountFactory factory(statement, m_context, false, script);
    BoundSource a(1, "a");
    factory.PrepareExecution(3, false);
    factory.ExecuteParameterSet({&a}, {}, nullptr);
    EXPECT_EQ(FactoryErrorText([&] { factory.ExecuteParameterSet({&a}, {}, nullptr); }), "DivisionByZero");
    EXPECT_FALSE(factory.HasTree());
    // The sets before the failure keep their counts.
    EXPECT_EQ(RowCounts(factory), (std::vector<int64_t>{1}));
    Run(factory, {{&a}, {&a}, {&a}});
    EXPECT_EQ(script.builds, 2);
}

TEST_F(ResultFactories, RowCountsPerSetOrCumulative) {
    BoundSource a(1, "a");
    for (bool cumulative : {false, true}) {
        SCOPED_TRACE(cumulative);
        FactoryScript script;
        AEStatement* statement = Prepare("INSERT INTO t (s) VALUES (?)");
        ScriptedRowCountFactory factory(statement, m_context, cumulative, script);
        Run(factory, {{&a}, {&a}, {&a}});
        EXPECT_EQ(RowCounts(factory), (cumulative ? std::vector<int64_t>{3} : std::vector<int64_t>{1, 1, 1}));
    }
    // The connection's answer to SQL_PARAM_ARRAY_ROW_COUNTS chooses: SQL_PARC_NO_BATCH is one total.
    m_test.Set(95, Support::AttributeData::MakeNewUInt32(2));
    AEStatement* statement = Prepare("INSERT INTO t (s) VALUES (?)");
    AutoPtr<ETResultFactory> factory = ETResultFactory::CreateResultFactory(statement, m_context);
    Run(*factory, {{&a}, {&a}});
    EXPECT_EQ(RowCounts(*factory), (std::vector<int64_t>{2}));
    EXPECT_EQ(m_table->m_rows.size(), 4u);
}

// A kept tree's later executions check the numbers too: a parameter bound after the tree was built is
// refused, never looked up past the statement's parameters.
TEST_F(ResultFactories, AParameterBoundLaterIsRefusedOnAKeptTree) {
    FactoryScript script;
    AEStatement* statement = Prepare("INSERT INTO t (a) VALUES (1)");
    ScriptedRowCountFactory factory(statement, m_context, false, script);
    Run(factory, {{}, {}});
    BoundSource stray(1, "x");
    factory.PrepareExecution(2, false);
    EXPECT_EQ(FactoryErrorText([&] { factory.ExecuteParameterSet({&stray}, {}, nullptr); }),
              "InvalidNumberParameters | 0");
}

TEST_F(ResultFactories, LifecycleMisuse) {
    FactoryScript script;
    AEStatement* statement = Prepare("INSERT INTO t (s) VALUES (?)");
    ScriptedRowCountFactory factory(statement, m_context, false, script);
    BoundSource a(1, "a");
    EXPECT_EQ(FactoryErrorText([&] { factory.ExecuteParameterSet({&a}, {}, nullptr); }),
              "InvalidOperation | GetResults | ETRowCountResultFactory");
    EXPECT_EQ(FactoryErrorText([&] { factory.GetETreeLog(); }),
              "InvalidOperation | GetETreeLog | ETRowCountResultFactory");
    EXPECT_EQ(FactoryErrorText([&] { factory.PrepareExecution(0, false); }),
              "InvalidArgument | ETRowCountResultFactory");
    Run(factory, {{&a}});
    EXPECT_EQ(FactoryErrorText([&] { factory.ExecuteParameterSet({&a}, {}, nullptr); }),
              "InvalidOperation | GetResults | ETRowCountResultFactory");
    EXPECT_EQ(Testing::Utf8(factory.GetETreeLog()), "ScriptedRowCountStatement");
    factory.GetResults();
    EXPECT_EQ(FactoryErrorText([&] { factory.GetResults(); }),
              "InvalidOperation | GetResults | ETRowCountResultFactory");
    EXPECT_EQ(FactoryErrorText([&] { ScriptedRowCountFactory(nullptr, m_context, false, script); }),
              "InvalidArgument | ETRowCountResultFactory");
}

// A query gets a tree and a result set per parameter set, each from the set's own value.
TEST_F(ResultFactories, AQueryGivesAResultSetPerParameterSet) {
    FactoryScript script;
    AEStatement* query = Prepare("SELECT s FROM t WHERE s = ?");
    ScriptedResultSetFactory factory(query->GetAsQuery(), m_context, script);
    BoundSource a(1, "a");
    BoundSource b(1, "b");
    Run(factory, {{&a}, {&b}, {&a}});
    EXPECT_EQ(script.builds, 3);
    AutoPtr<DSI::IResults> results = factory.GetResults();
    std::vector<std::string> rows;
    results->Reset();
    do {
        DSI::IResult& result = *results->GetCurrentResult();
        result.SetCursorType(DSI::CURSOR_TYPE_FORWARD_ONLY);
        AutoPtr<Support::SqlData> cell(Support::SqlDataFactory::GetInstance().CreateNewSqlData(
            result.GetSelectColumns()->GetColumn(0)->GetMetadata()));
        while (result.Move(DSI::FETCH_NEXT, 0)) {
            result.RetrieveData(0, cell.get(), 0, -1);
            rows.emplace_back(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
        }
    } while (results->MoveToNextResult());
    EXPECT_EQ(rows, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(FactoryErrorText([&] { factory.GetResults(); }),
              "InvalidOperation | GetResults | ETResultSetFactory");
}

// A procedure that gives a row count gives one per set, or their total; each set runs its own tree.
TEST_F(ResultFactories, AProcedureGivesItsRowCountPerSet) {
    BoundSource input(1, "1", 1, 4);
    BoundSource output(2, "", 4, 4);
    for (bool cumulative : {false, true}) {
        SCOPED_TRACE(cumulative);
        FactoryScript script;
        auto* call = static_cast<AEProcedureCall*>(Prepare("{CALL p(?, ?)}"));
        ScriptedProcedureFactory factory(call, m_context, cumulative, script);
        AutoPtr<DSI::IResults> prepared = factory.GetMetadataResults();
        EXPECT_EQ(prepared->GetCurrentResult()->GetResultType(), DSI::RESULT_TYPE_ROW_COUNT);
        factory.PrepareExecution(2, false);
        factory.ExecuteParameterSet({&input}, {&output}, nullptr);
        factory.ExecuteParameterSet({&input}, {&output}, nullptr);
        EXPECT_EQ(script.builds, 2);
        EXPECT_EQ(RowCounts(factory), (cumulative ? std::vector<int64_t>{14} : std::vector<int64_t>{7, 7}));
        EXPECT_NE(Testing::Utf8(factory.GetETreeLog()).find("ETProcedure: db.p"), std::string::npos);
    }
}

// The application's bindings are checked on the first execution, before anything is built.
TEST_F(ResultFactories, BindingErrors) {
    struct Case {
        const char* name;
        const char* sql;
        std::function<std::vector<DSI::IParameterSource*>(std::vector<std::unique_ptr<BoundSource>>&)>
            sources;
        const char* expected;
    };
    auto source = [](std::vector<std::unique_ptr<BoundSource>>& keep, uint16_t number, int16_t direction,
                     int16_t sqlType = 12, bool isDefault = false) {
        keep.push_back(std::make_unique<BoundSource>(number, "1", direction, sqlType));
        keep.back()->m_isDefault = isDefault;
        return keep.back().get();
    };
    const Case cases[] = {
        {"a parameter the statement does not have", "INSERT INTO t (s, u) VALUES (?, ?)",
         [&](auto& keep) {
             return std::vector<DSI::IParameterSource*>{source(keep, 1, 1), source(keep, 2, 1),
                                                        source(keep, 3, 1)};
         },
         "InvalidNumberParameters | 2"},
        {"parameter number 0", "INSERT INTO t (s) VALUES (?)",
         [&](auto& keep) { return std::vector<DSI::IParameterSource*>{source(keep, 0, 1)}; },
         "InvalidNumberParameters | 1"},
        {"an output binding of a query's marker", "INSERT INTO t (s) VALUES (?)",
         [&](auto& keep) { return std::vector<DSI::IParameterSource*>{source(keep, 1, 4)}; },
         "IncompatibleParameterTypes | 1"},
        {"an input/output binding is accepted", "INSERT INTO t (s) VALUES (?)",
         [&](auto& keep) { return std::vector<DSI::IParameterSource*>{source(keep, 1, 2)}; }, "no error"},
        {"a default where the statement has none", "INSERT INTO t (s) VALUES (?)",
         [&](auto& keep) { return std::vector<DSI::IParameterSource*>{source(keep, 1, 1, 12, true)}; },
         "DefaultSpecForNonDefaultParam | 0"},
        {"a default for a procedure's input", "{CALL p(?, ?)}",
         [&](auto& keep) {
             return std::vector<DSI::IParameterSource*>{source(keep, 1, 1, 4, true), source(keep, 2, 4, 4)};
         },
         "no error"},
        {"a default for an output", "{CALL p(?, ?)}",
         [&](auto& keep) {
             return std::vector<DSI::IParameterSource*>{source(keep, 1, 1, 4), source(keep, 2, 4, 4, true)};
         },
         "InvalidDefaultParam | 1"},
        {"an output bound as another class of type", "{CALL p(?, ?)}",
         [&](auto& keep) {
             return std::vector<DSI::IParameterSource*>{source(keep, 1, 1, 4), source(keep, 2, 4, 12)};
         },
         "IncompatibleParameterSqlTypes | 2 | SQL_VARCHAR | SQL_INTEGER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AEStatement* statement = Prepare(c.sql);
        ASSERT_NE(statement, nullptr);
        std::vector<std::unique_ptr<BoundSource>> keep;
        std::vector<DSI::IParameterSource*> sources = c.sources(keep);
        std::vector<DSI::IParameterSource*> inputs;
        std::vector<DSI::IParameterSource*> outputs;
        for (DSI::IParameterSource* bound : sources) {
            (bound->GetParameterType() == 4 ? outputs : inputs).push_back(bound);
            if (bound->GetParameterType() == 2) {
                outputs.push_back(bound);
            }
        }
        AutoPtr<ETResultFactory> factory = ETResultFactory::CreateResultFactory(statement, m_context);
        factory->PrepareExecution(1, false);
        EXPECT_EQ(FactoryErrorText([&] { factory->ExecuteParameterSet(inputs, outputs, nullptr); }),
                  c.expected);
    }
}

// A type the application changed is taken at the first execution, and the expressions above the
// parameter follow it.
TEST_F(ResultFactories, AChangedParameterTypeReachesTheExpressionsAbove) {
    AEStatement* query = Prepare("SELECT a + ? FROM t");
    AEParameter* marker = m_test.Engine().GetContext()->GetParameters().front();
    EXPECT_EQ(marker->GetMetadata()->GetSqlType(), DSI::Testing::kInteger);
    double value = 2.5;
    BoundSource source(1, std::string(reinterpret_cast<const char*>(&value), sizeof(value)), 1, 8);
    source.m_isMetadataChanged = true;
    AutoPtr<ETResultFactory> factory = ETResultFactory::CreateResultFactory(query, m_context);
    Run(*factory, {{&source}}, true);
    EXPECT_EQ(marker->GetMetadata()->GetSqlType(), 8);
    EXPECT_EQ(marker->GetParent()->GetAsValueExpr()->GetMetadata()->GetSqlType(), 8);
    EXPECT_EQ(ReadColumn<double>(*factory), (std::vector<double>{3.5, 6.5}));
}

// Pushed pieces take the place of the application's buffer; NULL and an empty value stay apart.
TEST_F(ResultFactories, ValuesComeFromPushedDataOrTheApplication) {
    FactoryScript script;
    AEStatement* statement = Prepare("INSERT INTO t (s, u) VALUES (?, ?)");
    ScriptedRowCountFactory factory(statement, m_context, false, script);
    BoundSource first(1, "own");
    BoundSource second(2, "");
    BoundSource null(2, "ignored");
    null.m_isNull = true;
    PushedParamSet pushed;
    PushedParamChunk chunk;
    chunk.m_sqlType = 12;
    chunk.m_length = 6;
    chunk.m_data.reset(DSIExtOperationTracker::ReserveBuffer(6));
    std::memcpy(chunk.m_data->GetBuffer(), "pushed", 6);
    pushed[1].push_back(std::move(chunk));

    factory.PrepareExecution(3, false);
    factory.ExecuteParameterSet({&first, &second}, {}, nullptr);
    factory.ExecuteParameterSet({&first, &second}, {}, &pushed);
    factory.ExecuteParameterSet({&first, &null}, {}, nullptr);
    EXPECT_EQ(script.values, "own,;pushed,;own,NULL");
    EXPECT_EQ(script.builds, 1);
}

}  // namespace
}  // namespace Orvex::SQLEngine
