// Materializer test support: statements built from SQL over small tables, the executor context a
// materializer reads, and the nodes of a built statement that a test materializes.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtParameterDescription.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// A query executor over no statements, whose materializers for subqueries a test may make itself.
class MaterializerSessionExecutor : public DSIExtQueryExecutor {
public:
    using Maker = std::function<Support::AutoPtr<ETMaterializer>(DSIExtExecutorContext*)>;

    explicit MaterializerSessionExecutor(Support::SharedPtr<DSIExtDataEngineContext> context)
        : DSIExtQueryExecutor(Support::AutoPtr<AEStatements>(new AEStatements()), std::move(context),
                              nullptr) {}

    Support::AutoPtr<ETMaterializer> CreateMaterializer() override {
        ++m_materializersMade;
        return m_maker ? m_maker(GetExecutorContext()) : DSIExtQueryExecutor::CreateMaterializer();
    }

    Maker m_maker;
    int m_materializersMade = 0;
};

// The tables t, u, v, w of PlanEngine (integer columns a and one more), and s(c VARCHAR(10),
// n WVARCHAR(10)); warnings of conversions are collected.
class MaterializerSession {
public:
    MaterializerSession() {
        m_engine.AddTable(u"s", {{u"c", DSI::Testing::kVarChar, 10}, {u"n", DSI::Testing::kWVarChar, 10}});
        // The data engine makes its context at the first statement.
        m_engine.Statement("SELECT a FROM t");
        m_queryExecutor.reset(
            new MaterializerSessionExecutor(Support::SharedPtr<DSIExtDataEngineContext>(m_engine.Context())));
        m_queryExecutor->GetExecutorContext()->SetWarningListener(&m_warnings);
    }

    AEStatement* Statement(const std::string& sql) {
        m_lastStatement = m_engine.Statement(sql);
        return m_lastStatement;
    }
    // The statement built last; the engine keeps it until the next one.
    AEStatement* LastStatement() const { return m_lastStatement; }
    TestDataEngine& Engine() { return m_engine.Engine(); }

    // The first node of the kind in the built statement; the test fails when there is none.
    AENode* First(const std::string& sql, AENodeType type) {
        AEStatement* statement = Statement(sql);
        AENode* node = statement == nullptr ? nullptr : AEUtils::FindFirstNodeOfType(statement, type);
        EXPECT_NE(node, nullptr) << sql;
        return node;
    }
    AERelationalExpr* FirstRelation(const std::string& sql, AENodeType type) {
        AENode* node = First(sql, type);
        return node == nullptr ? nullptr : node->GetAsRelationalExpr();
    }
    // The select list of the statement's first projection.
    AEValueList* SelectList(const std::string& sql) {
        AERelationalExpr* project = FirstRelation(sql, AE_NT_PROJECT);
        return project == nullptr ? nullptr : project->GetAsProject()->GetProjectionList();
    }
    AEValueExpr* SelectItem(const std::string& sql, uint64_t index = 0) {
        AEValueList* list = SelectList(sql);
        return list == nullptr ? nullptr : list->GetValue(index);
    }

    DSIExtExecutorContext& Executor() { return *m_queryExecutor->GetExecutorContext(); }
    MaterializerSessionExecutor& QueryExecutor() { return *m_queryExecutor; }
    DSIExtDataEngineContext* Context() { return m_engine.Context(); }
    WarningCollector& Warnings() { return m_warnings; }

private:
    PlanEngine m_engine;
    WarningCollector m_warnings;
    Support::AutoPtr<MaterializerSessionExecutor> m_queryExecutor;
    AEStatement* m_lastStatement = nullptr;
};

constexpr int16_t kMaterializerInputKind = 1;
constexpr int16_t kMaterializerReturnValueKind = 5;

// The procedure p(return value INTEGER, INTEGER, CHAR), giving a row count.
class MaterializerTestProcedure : public DSIExtProcedure {
public:
    MaterializerTestProcedure() : DSIExtProcedure(u"db", u"", u"p") {
        m_results.AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(-1)));
        const std::pair<int16_t, int16_t> parameters[] = {
            {kMaterializerReturnValueKind, DSI::Testing::kInteger},
            {kMaterializerInputKind, DSI::Testing::kInteger},
            {kMaterializerInputKind, DSI::Testing::kChar}};
        uint16_t index = 0;
        for (const auto& [kind, sqlType] : parameters) {
            Support::AutoPtr<DSIExtParameterDescription> description(new DSIExtParameterDescription());
            description->m_kind = kind;
            description->m_parameterIndex = index++;
            description->m_type = MakeType(sqlType, sqlType == DSI::Testing::kChar ? 1 : 0);
            m_parameters.push_back(std::move(description));
        }
    }
    void Execute(const std::vector<DSIExtParameterValue*>&) override {}
    const std::vector<Support::AutoPtr<DSIExtParameterDescription>>* GetParameters() override {
        return &m_parameters;
    }

protected:
    DSI::IResults* CreateResults() override { return &m_results; }

private:
    std::vector<Support::AutoPtr<DSIExtParameterDescription>> m_parameters;
    DSI::DSIResults m_results;
};

// The value of a fixed-size type read whole.
template <class T>
T ReadFixedValue(ETValueExpr& value, int16_t sqlType) {
    ETDataRequest request(sqlType, false);
    request.ResetCell();
    value.Open();
    value.RetrieveData(request);
    T result{};
    std::memcpy(&result, request.GetSqlData()->GetBuffer(), sizeof result);
    return result;
}

}  // namespace Orvex::SQLEngine::Testing
