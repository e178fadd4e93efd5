// Relational materializer test support: the engine's materializer over INTEGER tables held in memory,
// with plain test nodes for columns, literals and conditions so that the relational operations are
// checked on their own; the execution tree written short; the rows a tree yields.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"
#include "SQLEngine/Materializer/IPushDownContainer.h"
#include "SQLEngine/Materializer/IPushDownFilter.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Statement/MemoryTable.h"

namespace Orvex::SQLEngine::Testing {

using IntCell = std::optional<int32_t>;
using IntRow = std::vector<IntCell>;

// An INTEGER value read into a fresh request; none for NULL.
inline IntCell ReadRelationalInt(const std::function<bool(ETDataRequest&)>& retrieve) {
    ETDataRequest request(4, false);
    request.ResetCell();
    retrieve(request);
    if (request.GetSqlData()->IsNull()) {
        return std::nullopt;
    }
    int32_t value = 0;
    std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof value);
    return value;
}

// A condition computed by a function over INTEGER values read from its operands.
class IntCondition : public ETBooleanExpr {
public:
    explicit IntCondition(std::function<ETBoolean()> evaluate) : m_evaluate(std::move(evaluate)) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"IntCondition"; }
    void Open() override {}
    void Close() override {}
    bool IsOpen() const override { return true; }
    ETBoolean Evaluate() override { return m_evaluate(); }

private:
    std::function<ETBoolean()> m_evaluate;
};

inline IntCell ReadValueInt(ETValueExpr& value) {
    return ReadRelationalInt([&](ETDataRequest& r) { return value.RetrieveData(r); });
}

// The engine's materializer with test nodes for the value and condition kinds the relational tests
// use. Tables named in m_takingTables evaluate the offered filters that read them alone, as a table
// with an index would: the filters are marked taken and evaluated in a selection just above the table.
class RelationalTestMaterializer : public ETOrvexMaterializer {
public:
    explicit RelationalTestMaterializer(DSIExtExecutorContext* context) : ETOrvexMaterializer(context) {}

    Support::SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* node) override {
        ETRelationalExpr* relation = node->GetSourceRelation() != nullptr
                                         ? node->GetSourceRelation()
                                         : node->GetNamedRelationalExpr()->GetETRelationalExpr();
        EXPECT_NE(relation, nullptr) << "a column read before its relation was built";
        return Support::SharedPtr<ETValueExpr>(new ETColumnRef(relation, node->GetColumnNum()));
    }
    Support::SharedPtr<ETValueExpr> MaterializeLiteral(AELiteral* node) override {
        const int32_t value = std::stoi(Utf8(node->GetLiteralValue()));
        return Support::SharedPtr<ETValueExpr>(new ScriptedValue(CellOf(value)));
    }
    Support::SharedPtr<ETValueExpr> MaterializeNull(AENull*) override {
        return Support::SharedPtr<ETValueExpr>(new ETNull());
    }
    Support::SharedPtr<ETValueExpr> MaterializeRename(AERename* node) override {
        return MaterializeValueExpr(node->GetOperand());
    }
    // Three-valued, operators as the algebra numbers them.
    Support::AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison* node) override {
        Support::SharedPtr<ETValueExpr> left = MaterializeValueExpr(node->GetLeftOperand()->GetValue(0));
        Support::SharedPtr<ETValueExpr> right = MaterializeValueExpr(node->GetRightOperand()->GetValue(0));
        const int32_t op = node->GetComparisonOp();
        return Support::AutoPtr<ETBooleanExpr>(new IntCondition([left, right, op] {
            const IntCell l = ReadValueInt(*left);
            const IntCell r = ReadValueInt(*right);
            if (!l || !r) {
                return ET_UNKNOWN;
            }
            const bool holds[] = {*l == *r, *l != *r, *l > *r, *l >= *r, *l < *r, *l <= *r};
            return holds[op] ? ET_TRUE : ET_FALSE;
        }));
    }
    Support::AutoPtr<ETBooleanExpr> MaterializeNullPredicate(AENullPredicate* node) override {
        Support::SharedPtr<ETValueExpr> operand = MaterializeValueExpr(node->GetOperand()->GetValue(0));
        return Support::AutoPtr<ETBooleanExpr>(
            new IntCondition([operand] { return ReadValueInt(*operand) ? ET_FALSE : ET_TRUE; }));
    }
    Support::AutoPtr<ETBooleanExpr> MaterializeAnd(AEAnd* node) override {
        return Support::AutoPtr<ETBooleanExpr>(new ETAnd(MaterializeBooleanExpr(node->GetLeftOperand()),
                                                         MaterializeBooleanExpr(node->GetRightOperand())));
    }
    Support::AutoPtr<ETBooleanExpr> MaterializeBooleanTrue(AEBooleanTrue*) override {
        return Support::AutoPtr<ETBooleanExpr>(new ETBooleanTrue());
    }

    Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable* node,
                                                        IPushDownContainer* container) override {
        Support::AutoPtr<ETRelationalExpr> table = ETOrvexMaterializer::MaterializeTable(node, container);
        Support::orvex_wstring name;
        node->GetTableName(name);
        if (container == nullptr) {
            return table;
        }
        for (IPushDownFilter* filter : container->GetFilters()) {
            m_offered.insert(Utf8(name) + ": " + PlanText(filter->GetCondition()));
        }
        if (m_takingTables.count(Utf8(name)) == 0) {
            return table;
        }
        Support::AutoPtr<ETBooleanExpr> taken;
        for (IPushDownFilter* filter : container->GetFilters()) {
            std::set<AERelationalExpr*> others;
            if (!Reads(filter->GetCondition(), node, others) ||
                (!others.empty() && !m_takesOuterReferences)) {
                continue;
            }
            filter->SetPushedDown();
            // What the table evaluates now depends on the current rows of those relations.
            for (AERelationalExpr* other : others) {
                container->AddReferencedRelation(other);
            }
            m_taken.insert(Utf8(name) + ": " + PlanText(filter->GetCondition()));
            Support::AutoPtr<ETBooleanExpr> condition = MaterializeBooleanExpr(filter->GetCondition());
            taken = taken == nullptr
                        ? std::move(condition)
                        : Support::AutoPtr<ETBooleanExpr>(new ETAnd(std::move(taken), std::move(condition)));
        }
        if (taken != nullptr) {
            // Columns above still read the table node, whose current row the selection leaves in place.
            table.reset(new ETSelect(std::move(table), std::move(taken)));
        }
        return table;
    }

    std::set<std::string> m_takingTables;
    // Whether they also take filters that read an enclosing query's row, as a seek on an outer value
    // does.
    bool m_takesOuterReferences = false;
    // "table: filter" for each filter offered to a table, and for each one a table took.
    std::set<std::string> m_offered;
    std::set<std::string> m_taken;

private:
    // Whether the condition reads the table; out_others receives the other relations it reads.
    static bool Reads(AEBooleanExpr* condition, AERelationalExpr* table,
                      std::set<AERelationalExpr*>& out_others) {
        bool readsTable = false;
        for (AETreeWalker walker(condition); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == AE_NT_COLUMN) {
                AERelationalExpr* relation = node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
                if (relation == table) {
                    readsTable = true;
                } else {
                    out_others.insert(relation);
                }
            }
        }
        return readsTable;
    }
};

// t(a, b), u(a, c), v(a, d): INTEGER tables whose data source cannot rewind, as the driver's cannot.
class RelationalEngine : public PreparingEngine {
public:
    class Table : public MemoryTable {
    public:
        using MemoryTable::MemoryTable;
        void GetCatalogName(Support::orvex_wstring& out_name) override { out_name = u"db"; }
    };

    RelationalEngine() {
        AddRows(u"t", {u"a", u"b"}, {{1, 10}, {2, 20}, {2, 21}, {std::nullopt, 30}});
        AddRows(u"u", {u"a", u"c"}, {{2, 5}, {2, 6}, {3, 7}, {std::nullopt, 8}});
        AddRows(u"v", {u"a", u"d"}, {{2, 100}, {3, 300}});
        AddRows(u"e", {u"a", u"f"}, {});
    }

    void AddRows(const char16_t* name, std::vector<const char16_t*> columns,
                 const std::vector<IntRow>& rows) {
        std::vector<MemoryColumn> described;
        for (const char16_t* column : columns) {
            described.push_back({column});
        }
        std::vector<MemoryTable::Row> cells;
        for (const IntRow& row : rows) {
            MemoryTable::Row cellRow;
            for (const IntCell& cell : row) {
                cellRow.push_back(cell ? CellOf(*cell) : ScriptedCell());
            }
            cells.push_back(std::move(cellRow));
        }
        Engine().AddTable(Support::SharedPtr<DSIExtResultSet>(new Table(name, described, std::move(cells))));
    }
};

// The relational nodes of an execution tree written short, children in parentheses.
inline std::string ETPlanText(ETNode* node) {
    struct Name {
        int32_t type;
        const char* text;
    };
    static constexpr Name kNames[] = {
        {41, "C"},  {43, "CV"},  {44, "X"},  {45, "D"}, {46, "DT"}, {49, "IJ"},  {50, "ILJ"},
        {51, "IX"}, {53, "IRJ"}, {47, "FJ"}, {54, "J"}, {55, "LJ"}, {57, "P"},   {58, "RJ"},
        {59, "S"},  {60, "O"},   {61, "SQ"}, {62, "T"}, {63, "TC"}, {64, "TOP"}, {65, "U"},
    };
    std::string text = "?";
    for (const Name& name : kNames) {
        if (name.type == node->GetNodeType()) {
            text = name.text;
        }
    }
    std::string children;
    for (uint64_t i = 0; i < node->GetNumChildren(); ++i) {
        ETNode* child = node->GetChild(i);
        if (child != nullptr && child->IsRelational()) {
            children += (children.empty() ? "" : ", ") + ETPlanText(child);
        }
    }
    return children.empty() ? text : text + "(" + children + ")";
}

// Every row of the opened tree, its columns read as INTEGER, in the order read.
inline std::vector<IntRow> DrainRows(ETRelationalExpr& root) {
    std::vector<IntRow> rows;
    ETMoveRequest next{2, 1};
    while (root.Move(next)) {
        IntRow row;
        for (uint16_t column = 0; column < root.GetColumnCount(); ++column) {
            row.push_back(ReadRelationalInt([&](ETDataRequest& r) { return root.RetrieveData(column, r); }));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// One statement materialized with the test materializer; the tree stays with the test.
struct MaterializedQuery {
    RelationalEngine engine;
    // Engine property 1, set before the statement is built.
    const char16_t* indexedJoins = u"N";
    bool takesOuterReferences = false;
    WarningCollector warnings;
    Support::AutoPtr<DSIExtExecutorContext> context;
    Support::AutoPtr<RelationalTestMaterializer> materializer;
    AEStatement* statement = nullptr;
    Support::AutoPtr<ETRelationalExpr> root;

    // The refusal, or "no error" with the tree of the statement's first relation of the type in root.
    std::string Build(const std::string& sql, std::set<std::string> takingTables = {},
                      AENodeType relationType = AE_NT_QUERY) {
        engine.Test().SetEngineSwitch(1, indexedJoins);
        const std::string refusal = RefusalOf([&] { statement = engine.Prepare(sql); });
        if (statement == nullptr) {
            return "not built: " + refusal;
        }
        context.reset(new DSIExtExecutorContext(Support::SharedPtr<DSIExtDataEngineContext>(engine.Context()),
                                                nullptr));
        context->SetStatement(statement);
        context->SetWarningListener(&warnings);
        materializer.reset(new RelationalTestMaterializer(context.get()));
        materializer->m_takingTables = std::move(takingTables);
        materializer->m_takesOuterReferences = takesOuterReferences;
        // As the result factory marks the columns a statement reads: here all of them.
        for (AETreeWalker walker(statement); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == AE_NT_TABLE) {
                AERelationalExpr* table = node->GetAsRelationalExpr();
                for (uint16_t column = 0; column < table->GetColumnCount(); ++column) {
                    table->SetDataNeeded(column, true);
                }
            }
        }
        AERelationalExpr* query = relationType == AE_NT_QUERY
                                      ? statement->GetChild(0)->GetAsRelationalExpr()
                                      : FindNodeOfType(statement, relationType)->GetAsRelationalExpr();
        return RefusalOf([&] { root = materializer->MaterializeRelationalExpr(query, nullptr); });
    }
    // In the order read.
    // A run that throws fails the test with the error.
    std::vector<IntRow> OrderedRows() {
        std::vector<IntRow> rows;
        try {
            root->Open(0);
            rows = DrainRows(*root);
            root->Close();
        } catch (const Support::ErrorException& e) {
            ADD_FAILURE() << "the tree " << ETPlanText(root.get()) << " threw " << ErrorText(e);
        }
        return rows;
    }
    std::vector<IntRow> Rows() {
        std::vector<IntRow> rows = OrderedRows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    ~MaterializedQuery() {
        root.reset();
        if (context != nullptr) {
            context->SetStatement(nullptr);
        }
    }
};

}  // namespace Orvex::SQLEngine::Testing
