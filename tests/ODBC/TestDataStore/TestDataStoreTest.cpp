// The test data store itself: statement texts it understands, its tables' values and the bench rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DSI/IColumn.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "TestDataStore/BenchTable.h"
#include "TestDataStore/TestQueryExecutor.h"
#include "TestDataStore/TestTables.h"

namespace Orvex::TestDataStore {
namespace {

DSI::IResult& Execute(TestQueryExecutor& executor) {
    executor.Execute(nullptr, nullptr, nullptr, nullptr);
    return *executor.GetResults()->GetCurrentResult();
}

Support::AutoPtr<Support::SqlData> CellOf(DSI::IResult& result, uint16_t column) {
    Support::AutoPtr<Support::SqlData> cell = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        result.GetSelectColumns()->GetColumn(column)->GetMetadata());
    result.RetrieveData(column, cell.get(), 0, -1);
    return cell;
}

std::string Bytes(Support::SqlData& cell) {
    return std::string(static_cast<const char*>(cell.GetBuffer()), cell.GetLength());
}

TEST(TestDataStore, StatementTextPicksTableAndLimit) {
    struct Case {
        const char16_t* sql;
        const char16_t* table;
        int64_t rows;
    };
    const Case cases[] = {
        {u"SELECT * FROM people", u"people", 5},
        {u"select id, name from PEOPLE where 1=1", u"people", 5},
        {u"SELECT id, big, d, s, ts, dec FROM bench LIMIT 10", u"bench", 10},
        {u"SELECT * FROM types", u"types", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sql, c.sql + std::char_traits<char16_t>::length(c.sql)));
        TestQueryExecutor executor{Support::orvex_wstring(c.sql)};
        EXPECT_EQ(std::u16string(executor.GetTable().GetName()), c.table);
        EXPECT_EQ(Execute(executor).GetRowCount(), c.rows);
    }
}

TEST(TestDataStore, RefusesUnknownTablesAndOtherStatements) {
    for (const char16_t* sql : {u"SELECT * FROM nowhere", u"DELETE FROM people", u"SELECT 1", u""}) {
        EXPECT_THROW(TestQueryExecutor{Support::orvex_wstring(sql)}, Support::ErrorException);
    }
}

TEST(TestDataStore, CursorStopsAfterLastRowAndReadsNulls) {
    TestQueryExecutor executor{Support::orvex_wstring(u"SELECT * FROM types")};
    DSI::IResult& result = Execute(executor);
    ASSERT_TRUE(result.Move(DSI::FETCH_NEXT, 0));
    EXPECT_EQ(Bytes(*CellOf(result, 16)), std::string("\x01\x02", 2));
    ASSERT_TRUE(result.Move(DSI::FETCH_NEXT, 0));
    ASSERT_TRUE(result.Move(DSI::FETCH_NEXT, 0));
    for (uint16_t column = 0; column < result.GetSelectColumns()->GetColumnCount(); ++column) {
        EXPECT_TRUE(CellOf(result, column)->IsNull()) << column;
    }
    EXPECT_FALSE(result.Move(DSI::FETCH_NEXT, 0));
    EXPECT_FALSE(result.Move(DSI::FETCH_NEXT, 0));
}

TEST(TestDataStore, BenchRowsFollowTheirFormulas) {
    char s[20];
    BenchTable::FormatS(1, s);
    EXPECT_EQ(std::string(s, 20), "row-00000001-c4ca423");

    TestQueryExecutor executor{Support::orvex_wstring(u"SELECT * FROM bench")};
    DSI::IResult& result = Execute(executor);
    ASSERT_TRUE(result.Move(DSI::FETCH_ABSOLUTE, 999999));
    int32_t id = 0;
    std::memcpy(&id, CellOf(result, 0)->GetBuffer(), sizeof id);
    EXPECT_EQ(id, 1000000);
    int64_t big = 0;
    std::memcpy(&big, CellOf(result, 1)->GetBuffer(), sizeof big);
    EXPECT_EQ(big, 1000000LL * 2654435761LL);
    // 2020-01-01 + 1234567 s = 2020-01-15 06:56:07.
    const auto ts = *static_cast<Support::TDWTimestamp*>(CellOf(result, 4)->GetBuffer());
    EXPECT_EQ(ts.Year, 2020);
    EXPECT_EQ(ts.Month, 1);
    EXPECT_EQ(ts.Day, 15);
    EXPECT_EQ(ts.Hour, 6);
    EXPECT_EQ(ts.Minute, 56);
    EXPECT_EQ(ts.Second, 7);
    EXPECT_EQ(ts.Fraction, 0u);
    const auto dec = *static_cast<Support::TDWExactNumericType*>(CellOf(result, 5)->GetBuffer());
    EXPECT_EQ(dec, Support::TDWExactNumericType("1234567800.0000", true));
    EXPECT_FALSE(result.Move(DSI::FETCH_NEXT, 0));
}

}  // namespace
}  // namespace Orvex::TestDataStore
