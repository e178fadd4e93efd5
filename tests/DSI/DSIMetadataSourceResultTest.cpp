#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "DSI/BadColumnException.h"
#include "DSI/CatalogResultSchemas.h"
#include "DSI/DSIBasicMetadataResult.h"
#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIDerivedColumnsMetadataResult.h"
#include "DSI/DSIException.h"
#include "DSI/DSIMetadataColumn.h"
#include "DSI/IColumns.h"
#include "DSI/OAMetadataFilter.h"
#include "DSI/PVMetadataFilter.h"
#include "FakeObjectChain.h"

namespace Orvex::DSI {
namespace {

using Support::orvex_wstring;
using Testing::Cell;
using Testing::FakeObjectChain;
using Testing::Row;
using Testing::RowsMetadataSource;
using Testing::TypedCell;

template <class T>
void DeleteAll(std::vector<T*>& io_list) {
    for (T* item : io_list) {
        delete item;
    }
    io_list.clear();
}

std::vector<Row> TablesAbc() {
    return {{{DSI_TABLE_NAME, Cell(u"a")}, {DSI_TABLE_TYPE, Cell(u"TABLE")}},
            {{DSI_TABLE_NAME, Cell(u"b")}, {DSI_TABLE_TYPE, Cell(u"VIEW")}},
            {{DSI_TABLE_NAME, Cell(u"c")}, {DSI_TABLE_TYPE, Cell(u"TABLE")}}};
}

class MetadataResultTest : public testing::Test {
protected:
    ~MetadataResultTest() override {
        DeleteAll(m_columns);
        DeleteAll(m_filters);
    }

    // A SQLTables result over the rows; the result takes the columns and filters.
    std::unique_ptr<DSIMetadataSourceResult> MakeResult(std::vector<Row> in_rows, bool in_filterRows,
                                                        MetadataTableID in_form = DSI_TABLES_METADATA) {
        BuildMetadataSchema(&m_chain.statement, in_form, m_columns);
        auto source =
            std::make_unique<RowsMetadataSource>(DSIMetadataRestrictions{}, std::move(in_rows), &m_destroyed);
        m_source = source.get();
        if (in_form == DSI_TABLES_METADATA) {
            return std::make_unique<DSIBasicMetadataResult>(std::move(source), m_columns, m_filters, nullptr,
                                                            in_filterRows);
        }
        return std::make_unique<DSIDerivedColumnsMetadataResult>(std::move(source), m_columns, m_filters,
                                                                 nullptr);
    }

    std::u16string TableName(IResult& in_result) {
        TypedCell cell(-9);
        in_result.RetrieveData(2, cell.Get(), 0, -1);
        return cell.IsNull() ? u"NULL" : cell.Text();
    }

    FakeObjectChain m_chain;
    std::vector<DSIMetadataColumn*> m_columns;
    std::vector<DSIMetadataFilter*> m_filters;
    RowsMetadataSource* m_source = nullptr;
    bool m_destroyed = false;
};

TEST_F(MetadataResultTest, FilteringSkipsRejectedRows) {
    m_filters.push_back(new OAMetadataFilter(orvex_wstring(u"c"), DSI_TABLE_NAME, true));
    auto result = MakeResult(TablesAbc(), true);
    EXPECT_TRUE(m_columns.empty());
    EXPECT_TRUE(m_filters.empty());
    ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
    EXPECT_EQ(TableName(*result), u"c");
    EXPECT_FALSE(result->Move(FETCH_NEXT, 0));
}

TEST_F(MetadataResultTest, WithoutFilteringEveryRowComesThrough) {
    m_filters.push_back(new OAMetadataFilter(orvex_wstring(u"c"), DSI_TABLE_NAME, true));
    auto result = MakeResult(TablesAbc(), false);
    ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
    EXPECT_EQ(TableName(*result), u"a");
    // The filters were not asked: the source gave only the one cell read above.
    EXPECT_EQ(m_source->m_cellReads, 1);
}

TEST_F(MetadataResultTest, NoFiltersMovesAsTheSource) {
    auto result = MakeResult(TablesAbc(), true);
    for (const char16_t* name : {u"a", u"b", u"c"}) {
        ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
        EXPECT_EQ(TableName(*result), name);
    }
    EXPECT_FALSE(result->Move(FETCH_NEXT, 0));
}

TEST_F(MetadataResultTest, RejectedRowIsNeverReturnedToWhateverTheDirection) {
    m_filters.push_back(
        new PVMetadataFilter(orvex_wstring(u"b"), orvex_wstring(u"\\"), DSI_TABLE_NAME, true));
    auto result = MakeResult(TablesAbc(), true);
    // First and absolute land on "a"; stepping on in their sense finds "b".
    ASSERT_TRUE(result->Move(FETCH_FIRST, 0));
    EXPECT_EQ(TableName(*result), u"b");
    ASSERT_TRUE(result->Move(FETCH_ABSOLUTE, 0));
    EXPECT_EQ(TableName(*result), u"b");
    // Last lands on "c" and goes back.
    ASSERT_TRUE(result->Move(FETCH_LAST, 0));
    EXPECT_EQ(TableName(*result), u"b");
    EXPECT_FALSE(result->Move(FETCH_PRIOR, 0));
    EXPECT_LT(m_source->m_moves, 20);
}

TEST_F(MetadataResultTest, NullCellsDoNotPassAFilter) {
    m_filters.push_back(
        new PVMetadataFilter(orvex_wstring(u"S%"), orvex_wstring(u"\\"), DSI_SCHEMA_NAME, true));
    auto result = MakeResult({{{DSI_TABLE_NAME, Cell(u"noschema")}},
                              {{DSI_TABLE_NAME, Cell(u"t")}, {DSI_SCHEMA_NAME, Cell(u"SALES")}}},
                             true);
    ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
    EXPECT_EQ(TableName(*result), u"t");
    EXPECT_FALSE(result->Move(FETCH_NEXT, 0));
}

TEST_F(MetadataResultTest, ListFormAnswersNullForDerivedColumnsWithoutTheSource) {
    auto result = MakeResult({{{DSI_CATALOG_NAME, Cell(u"cat")}, {DSI_TABLE_NAME, Cell(u"t")}}}, false,
                             DSI_CATALOGONLY_METADATA);
    ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
    TypedCell cell(-9);
    result->RetrieveData(0, cell.Get(), 0, -1);
    EXPECT_EQ(cell.Text(), u"cat");
    const int readsBefore = m_source->m_cellReads;
    for (uint16_t column = 1; column < 5; ++column) {
        cell.Get()->SetNull(false);
        EXPECT_FALSE(result->RetrieveData(column, cell.Get(), 0, -1));
        EXPECT_TRUE(cell.IsNull()) << column;
    }
    EXPECT_EQ(m_source->m_cellReads, readsBefore);
}

TEST_F(MetadataResultTest, ColumnsAndTheirLimits) {
    auto result = MakeResult(TablesAbc(), true);
    EXPECT_EQ(result->GetSelectColumns()->GetColumnCount(), 5);
    ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
    TypedCell cell(-9);
    try {
        result->RetrieveData(5, cell.Get(), 0, -1);
        FAIL() << "no exception";
    } catch (const BadColumnException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidColumnNum"));
        EXPECT_EQ(e.GetMessageParams(), std::vector<orvex_wstring>{orvex_wstring(u"5")});
    }
    EXPECT_THROW(result->GetSelectColumns()->GetColumn(5), BadColumnException);
}

TEST_F(MetadataResultTest, FixedAnswers) {
    auto result = MakeResult(TablesAbc(), true);
    EXPECT_EQ(result->GetResultType(), RESULT_TYPE_ROW_SET);
    EXPECT_FALSE(result->HasRowCount());
    EXPECT_EQ(result->GetRowCount(), -1);
    while (result->Move(FETCH_NEXT, 0)) {
    }
    EXPECT_EQ(result->GetRowCount(), -1);

    EXPECT_FALSE(result->GetDataNeeded(0));
    result->SetDataNeeded(7, true);
    EXPECT_TRUE(result->GetDataNeeded(7));
    for (uint16_t column = 0; column < 7; ++column) {
        EXPECT_FALSE(result->GetDataNeeded(column));
    }

    result->SetCursorType(0);
    result->SetFetchRowsetSize(100);
    try {
        result->SetCursorType(2);
        FAIL() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"CursorTypeNotSupported"));
        EXPECT_EQ(e.GetMessageParams(), std::vector<orvex_wstring>{orvex_wstring(u"2")});
    }
    EXPECT_THROW(result->MarkCell(0), DSIException);
    TypedCell cell(-9);
    EXPECT_THROW(result->GetDerivedData(COLUMN_DATA_DERIVED, cell.Get(), 0, -1), DSIException);
}

TEST_F(MetadataResultTest, CloseCursorStartsAgain) {
    auto result = MakeResult(TablesAbc(), true);
    ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
    ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
    result->CloseCursor();
    ASSERT_TRUE(result->Move(FETCH_NEXT, 0));
    EXPECT_EQ(TableName(*result), u"a");
}

TEST_F(MetadataResultTest, MsAccessFlagMakesTheTenthColumnNull) {
    BuildMetadataSchema(&m_chain.statement, DSI_STATISTICS_METADATA, m_columns);
    DSIBasicMetadataResult result(
        std::make_unique<RowsMetadataSource>(DSIMetadataRestrictions{},
                                             std::vector<Row>{{{DSI_ASC_OR_DESC, Cell(u"A")}}}),
        m_columns, m_filters, nullptr, true);
    ASSERT_TRUE(result.Move(FETCH_NEXT, 0));
    TypedCell cell(-8);
    result.RetrieveData(9, cell.Get(), 0, -1);
    EXPECT_EQ(cell.Text(), u"A");
    result.SetMsAccessFlag(true);
    result.RetrieveData(9, cell.Get(), 0, -1);
    EXPECT_TRUE(cell.IsNull());
}

TEST_F(MetadataResultTest, NullSourceIsRefusedAndNothingTaken) {
    BuildMetadataSchema(&m_chain.statement, DSI_TABLES_METADATA, m_columns);
    m_filters.push_back(new OAMetadataFilter(orvex_wstring(u"c"), DSI_TABLE_NAME, true));
    try {
        DSIBasicMetadataResult result(nullptr, m_columns, m_filters, nullptr, true);
        FAIL() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"MetadataSourceNotFound"));
    }
    EXPECT_EQ(m_columns.size(), 5u);
    EXPECT_EQ(m_filters.size(), 1u);
}

// Adds one column of its own after the schema, answered under tag 500.
class ExtraColumnSource : public RowsMetadataSource {
public:
    using RowsMetadataSource::RowsMetadataSource;

    void AddExtraColumns(std::vector<IColumn*>& io_columns) override {
        std::vector<DSIMetadataColumn*> made;
        BuildTypeInfoSchema(made);
        io_columns.push_back(
            new DSIMetadataColumn(std::make_unique<Support::SqlTypeMetadata>(*made[0]->GetMetadata()),
                                  std::make_unique<DSIColumnMetadata>(*made[0]->GetColumnMetadata()), 500,
                                  COLUMN_DATA_FROM_SOURCE));
        for (DSIMetadataColumn* column : made) {
            delete column;
        }
    }
    bool GetExtraMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                          int64_t in_maxSize) override {
        extraTag = in_tag;
        return GetMetadata(DSI_TABLE_NAME, io_data, in_offset, in_maxSize);
    }

    int32_t extraTag = -1;
};

TEST_F(MetadataResultTest, ExtraColumnsComeAfterTheSchema) {
    BuildMetadataSchema(&m_chain.statement, DSI_TABLES_METADATA, m_columns);
    auto source = std::make_unique<ExtraColumnSource>(DSIMetadataRestrictions{}, TablesAbc());
    ExtraColumnSource* raw = source.get();
    DSIBasicMetadataResult result(std::move(source), m_columns, m_filters, nullptr, true);
    EXPECT_EQ(result.GetSelectColumns()->GetColumnCount(), 6);
    ASSERT_TRUE(result.Move(FETCH_NEXT, 0));
    TypedCell cell(-9);
    result.RetrieveData(5, cell.Get(), 0, -1);
    EXPECT_EQ(cell.Text(), u"a");
    EXPECT_EQ(raw->extraTag, 500);
    EXPECT_THROW(result.RetrieveData(6, cell.Get(), 0, -1), BadColumnException);
}

TEST_F(MetadataResultTest, ResultFreesItsSource) {
    {
        auto result = MakeResult(TablesAbc(), true);
        EXPECT_FALSE(m_destroyed);
    }
    EXPECT_TRUE(m_destroyed);
}

}  // namespace
}  // namespace Orvex::DSI
