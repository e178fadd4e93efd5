#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/Boolean/ETExistsPredicate.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/ETree/Relational/ETTop.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::OneColumnView;
using Testing::ScriptedRows;
using Testing::ScriptedValue;

class ETRelationalNodesLogTest : public DSI::Testing::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        m_context.Make();
    }

    Testing::TestContext m_context;
    SECancelFlag m_cancel{false};
};

// The tree log reaches nodes through the base visitor, which knows most of them by name only and takes
// their address as the node's: that holds while every node class keeps the execution node first among
// its bases. Each line is the node's own text, and every child is walked.
TEST_F(ETRelationalNodesLogTest, EveryNodeLogsItsOwnTextAndItsChildren) {
    AutoPtr<ETValueList> values(new ETValueList());
    values->AddNode(SharedPtr<ETValueExpr>(new ScriptedValue(CellOf<int32_t>(1))));
    AutoPtr<ETRelationalExpr> unionAll(
        new ETUnionAll(AutoPtr<ETRelationalExpr>(new ETDummyTable()),
                       AutoPtr<ETRelationalExpr>(new ETTableConstructor(std::move(values)))));
    AutoPtr<ETBooleanExpr> exists(new ETExistsPredicate(AutoPtr<ETRelationalExpr>(
        new ETSubQuery(AutoPtr<ETRelationalExpr>(new ScriptedRows({})), true, false, false))));
    AutoPtr<ETRelationalExpr> select(new ETSelect(std::move(unionAll), std::move(exists)));
    AutoPtr<ETRelationalExpr> cache(new ETRelationalCache(std::move(select), OneColumnView(4), &m_cancel));
    AutoPtr<ETRelationalExpr> sort(
        new ETSort(std::move(cache), OneColumnView(4), {SortSpec{0, 1}}, &m_cancel, *m_context.get()));
    AutoPtr<ETRelationalExpr> distinct(
        new ETDistinctMove(std::move(sort), OneColumnView(4), {0}, &m_cancel, *m_context.get()));
    AutoPtr<ETRelationalExpr> top(
        new ETTop(std::move(distinct), SharedPtr<ETValueExpr>(new ScriptedValue(CellOf<int64_t>(1))), false, 1));
    AEValueList projection;
    AutoPtr<ETValueList> selectList(new ETValueList());
    selectList->AddNode(SharedPtr<ETValueExpr>(new ScriptedValue()));
    ETProject project(std::move(top), std::move(selectList), &projection);

    EXPECT_EQ(Testing::Utf8(ETTreeLog::GetTreeText(&project)),
              "ETProject\r\n"
              "    ETTop\r\n"
              "        ETDistinctMove\r\n"
              "            ETSort\r\n"
              "                ETRelationalCache\r\n"
              "                    ETSelect\r\n"
              "                        ETUnionAll\r\n"
              "                            ETDummyTable\r\n"
              "                            ETTableConstructor\r\n"
              "                                ETValueList\r\n"
              "                                    ScriptedValue\r\n"
              "                        ETExistsPredicate\r\n"
              "                            ETSubQuery\r\n"
              "                                ScriptedRows\r\n"
              "        ScriptedValue\r\n"
              "    ETValueList\r\n"
              "        ScriptedValue");
}

}  // namespace
}  // namespace Orvex::SQLEngine
