#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "DSI/BadColumnException.h"
#include "DSI/DSIEmptyMetadataSource.h"
#include "DSI/DSIException.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/DSITableTypesMetadataSource.h"
#include "DSI/MetadataColumnTag.h"

namespace Orvex::DSI {
namespace {

using Support::orvex_wstring;
using Testing::TypedCell;

void ExpectError(const std::function<void()>& in_call, const char16_t* in_key,
                 const std::vector<orvex_wstring>& in_params = {}) {
    try {
        in_call();
        FAIL() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(in_key));
        EXPECT_EQ(e.GetMessageParams(), in_params);
    }
}

TEST(DSITableTypesMetadataSource, ThreeTypesThenStartsAgainAfterClose) {
    DSITableTypesMetadataSource source(DSIMetadataRestrictions{{DSI_TABLE_TYPE, orvex_wstring(u"VIEW")}});
    TypedCell cell(-9);
    source.GetMetadata(DSI_TABLE_TYPE, cell.Get(), 0, -1);
    EXPECT_TRUE(cell.IsNull());
    for (const char16_t* name : {u"TABLE", u"SYSTEM TABLE", u"VIEW"}) {
        ASSERT_TRUE(source.Move(FETCH_NEXT, 0));
        EXPECT_FALSE(source.GetMetadata(DSI_TABLE_TYPE, cell.Get(), 0, -1));
        EXPECT_EQ(cell.Text(), name);
    }
    EXPECT_FALSE(source.Move(FETCH_NEXT, 0));
    EXPECT_FALSE(source.Move(FETCH_NEXT, 0));
    source.GetMetadata(DSI_TABLE_TYPE, cell.Get(), 0, -1);
    EXPECT_TRUE(cell.IsNull());

    source.CloseCursor();
    ASSERT_TRUE(source.Move(FETCH_NEXT, 0));
    source.GetMetadata(DSI_TABLE_TYPE, cell.Get(), 0, -1);
    EXPECT_EQ(cell.Text(), u"TABLE");
}

TEST(DSITableTypesMetadataSource, GivenNamesAndPieces) {
    DSITableTypesMetadataSource source(DSIMetadataRestrictions{}, {orvex_wstring(u"EXTERNAL TABLE")});
    ASSERT_TRUE(source.Move(FETCH_NEXT, 0));
    TypedCell cell(-9);
    // Four bytes are whole characters in the wide encodings in use.
    EXPECT_TRUE(source.GetMetadata(DSI_TABLE_TYPE, cell.Get(), 0, 4));
    std::u16string whole = cell.Text();
    EXPECT_FALSE(source.GetMetadata(DSI_TABLE_TYPE, cell.Get(), 4, -1));
    whole += cell.Text();
    EXPECT_EQ(whole, u"EXTERNAL TABLE");
    EXPECT_FALSE(source.Move(FETCH_NEXT, 0));
}

TEST(DSITableTypesMetadataSource, RefusesOtherDirectionsAndTags) {
    DSITableTypesMetadataSource source(DSIMetadataRestrictions{});
    ExpectError([&] { source.Move(FETCH_FIRST, 0); }, u"ResultSetTraverseDirNotSupported",
                {orvex_wstring(u"0")});
    TypedCell cell(-9);
    EXPECT_THROW(source.GetMetadata(DSI_CATALOG_NAME, cell.Get(), 0, -1), BadColumnException);
    ExpectError([&] { source.GetMetadata(DSI_CATALOG_NAME, cell.Get(), 0, -1); }, u"InvalidColumnNum",
                {orvex_wstring(u"0")});
}

TEST(DSIEmptyMetadataSource, NoRowsAndNullEverywhere) {
    DSIEmptyMetadataSource source(DSIMetadataRestrictions{});
    for (uint32_t direction : {0u, 1u, 2u, 3u, 4u, 6u}) {
        EXPECT_FALSE(source.Move(direction, 0));
    }
    TypedCell cell(-9);
    EXPECT_FALSE(source.GetMetadata(DSI_TABLE_NAME, cell.Get(), 0, -1));
    EXPECT_TRUE(cell.IsNull());
    ExpectError([&] { source.GetExtraMetadata(99, cell.Get(), 0, -1); }, u"FuncNotSupported");
    std::vector<DSIMetadataFilter*> filters;
    source.TakeFilters(filters);
    std::vector<IColumn*> columns;
    source.AddExtraColumns(columns);
    EXPECT_TRUE(columns.empty());
}

TEST(DSIRowCountResult, AnswersItsCountAndRefusesRows) {
    DSIRowCountResult unknown(-1);
    EXPECT_FALSE(unknown.HasRowCount());
    EXPECT_EQ(unknown.GetRowCount(), -1);
    DSIRowCountResult none(0);
    EXPECT_TRUE(none.HasRowCount());
    EXPECT_EQ(none.GetRowCount(), 0);
    none.SetRowCount(12);
    EXPECT_EQ(none.GetRowCount(), 12);
    EXPECT_EQ(none.GetResultType(), RESULT_TYPE_ROW_COUNT);
    EXPECT_EQ(none.GetSelectColumns(), nullptr);

    const char16_t* notRows = u"CannotPerformCursorOrDataRetrievalOperationOnRowCountResult";
    TypedCell cell(-9);
    ExpectError([&] { none.CloseCursor(); }, notRows);
    ExpectError([&] { none.SetDataNeeded(0, true); }, notRows);
    ExpectError([&] { none.GetDataNeeded(0); }, notRows);
    ExpectError([&] { none.RetrieveData(0, cell.Get(), 0, -1); }, notRows);
    ExpectError([&] { none.SetCursorType(0); }, notRows);
    ExpectError([&] { none.SetFetchRowsetSize(1); }, notRows);
    ExpectError([&] { none.Move(FETCH_NEXT, 0); }, notRows);
    ExpectError([&] { none.MarkCell(0); }, u"CellmarkingNotSupported");
}

}  // namespace
}  // namespace Orvex::DSI
