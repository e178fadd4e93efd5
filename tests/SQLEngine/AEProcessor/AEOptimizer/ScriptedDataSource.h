// ScriptedDataSource: a test-only data source that takes over the operations a test names: its handlers
// accept the conditions whose short text is listed, give result tables when told to, and log every call.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/IAggregationHandler.h"
#include "SQLEngine/DSIExt/IConditionHandler.h"
#include "tests/SQLEngine/AEManipulator/PlanText.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {

inline std::string ScriptedTableName(DSIExtResultSet* table) {
    Support::orvex_wstring name;
    table->GetTableName(name);
    return Utf8(name);
}

// A result table of n integer columns under a name.
inline Support::AutoPtr<DSI::DSIResultSetColumns> ScriptedColumns(uint16_t count) {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (uint16_t i = 0; i < count; ++i) {
        columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"c"));
    }
    return columns;
}

// Two tables joined: the left one's columns first. A column of any other table, or past the last
// placeable one, has no place.
class ScriptedJoinedTable : public TestTable {
public:
    ScriptedJoinedTable(DSIExtResultSet* left, DSIExtResultSet* right, uint16_t placeable)
        : TestTable(u"", u"", u"joined", ScriptedColumns(static_cast<uint16_t>(Count(left) + Count(right)))),
          m_left(left),
          m_right(right),
          m_placeable(placeable) {}

    int16_t ResolveColumn(DSIExtResultSet* sourceTable, uint16_t sourceColumn) override {
        int32_t place = -1;
        if (sourceTable == m_left) {
            place = sourceColumn;
        } else if (sourceTable == m_right) {
            place = Count(m_left) + sourceColumn;
        }
        return place < m_placeable ? static_cast<int16_t>(place) : -1;
    }

private:
    static uint16_t Count(DSIExtResultSet* table) { return table->GetSelectColumns()->GetColumnCount(); }

    DSIExtResultSet* m_left;
    DSIExtResultSet* m_right;
    int32_t m_placeable;
};

class ScriptedDataSource : public DSIExtOperationHandlerFactory {
public:
    // What the handlers do.
    std::set<std::string> m_accepted;
    bool m_makeFilter = true;
    bool m_filterResult = true;
    bool m_makeJoin = true;
    bool m_joinResult = true;
    // Columns of the joined table that ResolveColumn can place.
    uint16_t m_joinPlaceable = 1000;
    bool m_makeAggregation = true;
    // Every call, in order: "filter t", "join t u 0", "aggregate t", "offer <condition>", "take".
    std::vector<std::string> m_calls;

    class Handler : public IConditionHandler {
    public:
        Handler(ScriptedDataSource& source, Support::SharedPtr<DSIExtResultSet> result)
            : m_source(source), m_result(std::move(result)) {}
        bool Passdown(AEBooleanExpr* condition) override {
            const std::string text = PlanText(condition);
            m_source.m_calls.push_back("offer " + text);
            return m_source.m_accepted.count(text) != 0;
        }
        Support::SharedPtr<DSIExtResultSet> TakeResult() override {
            m_source.m_calls.push_back("take");
            return m_result;
        }

    private:
        ScriptedDataSource& m_source;
        Support::SharedPtr<DSIExtResultSet> m_result;
    };

    class Aggregation : public IAggregationHandler {
    public:
        explicit Aggregation(ScriptedDataSource& source) : m_source(source) {}
        Support::SharedPtr<DSIExtResultSet> Passdown(AEAggregate* aggregation) override {
            m_source.m_calls.push_back("offer aggregation");
            return Support::SharedPtr<DSIExtResultSet>(
                new TestTable(u"", u"", u"grouped", ScriptedColumns(aggregation->GetColumnCount())));
        }

    private:
        ScriptedDataSource& m_source;
    };

    Support::AutoPtr<IAggregationHandler> CreateAggregationHandler(
        Support::SharedPtr<DSIExtResultSet> table) override {
        m_calls.push_back("aggregate " + ScriptedTableName(table.Get()));
        return Support::AutoPtr<IAggregationHandler>(m_makeAggregation ? new Aggregation(*this) : nullptr);
    }

    Support::AutoPtr<IConditionHandler> CreateFilterHandler(
        Support::SharedPtr<DSIExtResultSet> table) override {
        m_calls.push_back("filter " + ScriptedTableName(table.Get()));
        if (!m_makeFilter) {
            return Support::AutoPtr<IConditionHandler>();
        }
        Support::SharedPtr<DSIExtResultSet> result;
        if (m_filterResult) {
            result = Support::SharedPtr<DSIExtResultSet>(new TestTable(
                u"", u"", u"filtered", ScriptedColumns(table->GetSelectColumns()->GetColumnCount())));
        }
        return Support::AutoPtr<IConditionHandler>(new Handler(*this, result));
    }

    Support::AutoPtr<IConditionHandler> CreateJoinHandler(Support::SharedPtr<DSIExtResultSet> left,
                                                          Support::SharedPtr<DSIExtResultSet> right,
                                                          int32_t joinType) override {
        m_calls.push_back("join " + ScriptedTableName(left.Get()) + " " + ScriptedTableName(right.Get()) +
                          " " + std::to_string(joinType));
        if (!m_makeJoin) {
            return Support::AutoPtr<IConditionHandler>();
        }
        Support::SharedPtr<DSIExtResultSet> result;
        if (m_joinResult) {
            result = Support::SharedPtr<DSIExtResultSet>(
                new ScriptedJoinedTable(left.Get(), right.Get(), m_joinPlaceable));
        }
        return Support::AutoPtr<IConditionHandler>(new Handler(*this, result));
    }
};

}  // namespace Orvex::SQLEngine::Testing
