// A cancel raised by another thread while an INSERT runs.
#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/ETree/Statement/ETInsert.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Statement/MemoryTable.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;

// Rows 0, 1, 2 ... up to a bound, counted where another thread can read the count.
class InsertCountingRows : public Testing::ScriptedRows {
public:
    static constexpr int64_t kBound = 5000000;

    InsertCountingRows() : ScriptedRows(1, {}) {}

    bool RetrieveData(uint16_t, ETDataRequest& request) override {
        Testing::WriteScriptedCell(Testing::CellOf(static_cast<int32_t>(m_position)), *request.GetSqlData());
        return false;
    }

    std::atomic<int64_t> m_moved{0};

protected:
    bool DoMove(ETMoveRequest&) override {
        m_moved.store(++m_position, std::memory_order_release);
        return m_position < kBound;
    }
};

TEST(ETInsertThreaded, ACancelFromAnotherThreadStopsARunningInsertKeepingTheRowsWritten) {
    SECancelFlag cancel{false};
    SharedPtr<Testing::MemoryTable> table = Testing::MakeMemoryTable(u"t", {{u"a"}});
    AutoPtr<DSI::DSIResultSetColumns> description(new DSI::DSIResultSetColumns());
    description->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"a"));
    InsertCountingRows* source = new InsertCountingRows();
    ETInsert insert(AutoPtr<ETTable>(new ETTable(table, false)), std::move(description),
                    AutoPtr<ETValueList>(new ETValueList()), AutoPtr<ETRelationalExpr>(source), &cancel);
    std::thread canceller([&] {
        while (source->m_moved.load(std::memory_order_acquire) < 1000) {
            std::this_thread::yield();
        }
        cancel.store(true, std::memory_order_release);
    });
    EXPECT_EQ(Testing::ThrownKey([&] { insert.Execute(); }), "OperationCanceled");
    canceller.join();
    EXPECT_GE(insert.GetRowCount(), 1000);
    EXPECT_LT(insert.GetRowCount(), InsertCountingRows::kBound);
    EXPECT_EQ(static_cast<int64_t>(table->m_rows.size()), insert.GetRowCount());
    EXPECT_FALSE(source->IsOpen());
}

}  // namespace
}  // namespace Orvex::SQLEngine
