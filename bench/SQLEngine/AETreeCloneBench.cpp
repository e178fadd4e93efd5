// Cloning and destroying two algebra trees (a 20-table join and a 10,000-row VALUES list), in
// nanoseconds per node, beside allocating and freeing as many blocks of the same sizes, so one run
// gives the cost of the tree code around the allocator.
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "bench/FixedIterations.h"

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

// A table of three INTEGER columns with no rows: the tree only reads its names and columns.
class BenchTable : public DSIExtSimpleResultSet {
public:
    BenchTable() : m_columns(new Orvex::DSI::DSIResultSetColumns()) {
        for (int i = 0; i < 3; ++i) {
            AutoPtr<Orvex::DSI::DSIColumnMetadata> record(new Orvex::DSI::DSIColumnMetadata());
            record->m_name = u"c";
            m_columns->AddColumn(AutoPtr<Orvex::DSI::IColumn>(new Orvex::DSI::DSIResultSetColumn(
                Orvex::Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(4, false, 0),
                std::move(record))));
        }
    }
    void GetCatalogName(Orvex::Support::orvex_wstring& out_name) override { out_name = u""; }
    void GetSchemaName(Orvex::Support::orvex_wstring& out_name) override { out_name = u""; }
    void GetTableName(Orvex::Support::orvex_wstring& out_name) override { out_name = u"t"; }
    void CloseCursor() override {}
    void SetDataNeeded(uint16_t, bool) override {}
    bool GetDataNeeded(uint16_t) override { return true; }
    bool RetrieveData(uint16_t, Orvex::Support::SqlData*, int64_t, int64_t) override { return false; }
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return 0; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    Orvex::DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    void SetCursorType(uint32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(uint32_t, int64_t) override { return false; }

protected:
    void DoCloseCursor() override {}
    bool MoveToBeforeFirstRow() override { return true; }
    bool MoveToNextRow() override { return false; }

private:
    AutoPtr<Orvex::DSI::DSIResultSetColumns> m_columns;
};

AutoPtr<AERelationalExpr> JoinTree(int tables) {
    SharedPtr<DSIExtResultSet> table(new BenchTable());
    AutoPtr<AERelationalExpr> tree(new AETable(table));
    for (int i = 1; i < tables; ++i) {
        tree.reset(new AEJoin(AE_INNER_JOIN, std::move(tree), AutoPtr<AERelationalExpr>(new AETable(table)),
                              AutoPtr<AEBooleanExpr>(new AEBooleanTrue())));
    }
    return tree;
}

AutoPtr<AERelationalExpr> ValuesTree(int rows) {
    auto row = [](int i) {
        AutoPtr<AEValueList> values(new AEValueList());
        values->AddNode(SharedPtr<AEValueExpr>(
            new AELiteral(9, Orvex::Support::NumberConverter::ConvertInt32ToWString(i), false, true)));
        return AutoPtr<AERelationalExpr>(new AETableConstructor(std::move(values)));
    };
    AutoPtr<AERelationalExpr> tree = row(0);
    for (int i = 1; i < rows; ++i) {
        tree.reset(new AEUnion(std::move(tree), row(i), true));
    }
    return tree;
}

// The object size of each node, by node type, as the baseline allocates them.
size_t NodeSize(AENode* node) {
    switch (node->GetNodeType()) {
    case AE_NT_JOIN:
        return sizeof(AEJoin);
    case AE_NT_TABLE:
        return sizeof(AETable);
    case AE_NT_BOOLEAN_TRUE:
        return sizeof(AEBooleanTrue);
    case AE_NT_UNION:
        return sizeof(AEUnion);
    case AE_NT_TABLE_CONSTRUCTOR:
        return sizeof(AETableConstructor);
    case AE_NT_VALUE_LIST:
        return sizeof(AEValueList);
    default:
        return sizeof(AELiteral);
    }
}

std::vector<size_t> NodeSizes(AENode* root) {
    std::vector<size_t> sizes;
    AETreeWalker walker(root);
    while (walker.HasMore()) {
        sizes.push_back(NodeSize(walker.GetNext()));
    }
    return sizes;
}

AutoPtr<AERelationalExpr> MakeTree(int64_t kind) {
    return kind == 0 ? JoinTree(20) : ValuesTree(10000);
}

void BM_CloneAndDestroy(benchmark::State& state) {
    AutoPtr<AERelationalExpr> tree = MakeTree(state.range(0));
    const int64_t nodes = static_cast<int64_t>(NodeSizes(tree.get()).size());
    for (auto _ : state) {
        AutoPtr<AERelationalExpr> copy(tree->Clone());
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}

void BM_AllocateAndFreeSameBlocks(benchmark::State& state) {
    AutoPtr<AERelationalExpr> tree = MakeTree(state.range(0));
    const std::vector<size_t> sizes = NodeSizes(tree.get());
    std::vector<void*> blocks(sizes.size());
    for (auto _ : state) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            blocks[i] = std::malloc(sizes[i]);
            benchmark::DoNotOptimize(blocks[i]);
        }
        for (size_t i = sizes.size(); i-- > 0;) {
            std::free(blocks[i]);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sizes.size()));
}

// Argument 0: the 20-table join; 1: the 10,000-row VALUES list.
BENCHMARK(BM_CloneAndDestroy)->Arg(0)->Arg(1)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_AllocateAndFreeSameBlocks)->Arg(0)->Arg(1)->Apply(OrvexBench::FixedIterations);

}  // namespace
