// Materializer test support: statements built from SQL over small tables, the executor context a
// materializer reads, and the nodes of a built statement that a test materializes.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// The tables t, u, v, w of PlanEngine (integer columns a and one more), and s(c VARCHAR(10),
// n WVARCHAR(10)); warnings of conversions are collected.
class MaterializerSession {
public:
    MaterializerSession() {
        m_engine.AddTable(u"s", {{u"c", DSI::Testing::kVarChar, 10}, {u"n", DSI::Testing::kWVarChar, 10}});
        // The data engine makes its context at the first statement.
        m_engine.Statement("SELECT a FROM t");
        m_executor.reset(new DSIExtExecutorContext(
            Support::SharedPtr<DSIExtDataEngineContext>(m_engine.Context()), nullptr));
        m_executor->SetWarningListener(&m_warnings);
    }

    AEStatement* Statement(const std::string& sql) { return m_engine.Statement(sql); }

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

    DSIExtExecutorContext& Executor() { return *m_executor; }
    DSIExtDataEngineContext* Context() { return m_engine.Context(); }
    WarningCollector& Warnings() { return m_warnings; }

private:
    PlanEngine m_engine;
    WarningCollector m_warnings;
    Support::AutoPtr<DSIExtExecutorContext> m_executor;
};

}  // namespace Orvex::SQLEngine::Testing
