#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtPrimaryKeysMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtStatisticsMetadataSource.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/DSIExt/TestIndex.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectError;

// A table of columns ID, REGION, NAME with indexes of its own and, optionally, a row count.
class IndexedTable : public Testing::TestTable {
public:
    IndexedTable(int64_t rowCount)
        : TestTable(u"c", u"s", u"T", Columns()), m_indexes(false), m_rowCount(rowCount) {}

    // Column numbers and sort orders, in key order.
    void AddIndex(const char16_t* name, bool primary, bool unique,
                  std::vector<std::pair<uint16_t, int32_t>> keys) {
        DSIExtIndexColumnList columns;
        for (auto [column, order] : keys) {
            columns.emplace_back(new DSIExtIndexColumn(GetSelectColumns()->GetColumn(column), order));
        }
        m_indexes.AddIndex(Support::AutoPtr<IIndexMetadata>(
            new Testing::TestIndex(name, primary, unique, std::move(columns))));
    }
    IIndexMetadataList* GetIndexMetadataList() override { return &m_indexes; }
    bool HasRowCount() override { return m_rowCount >= 0; }
    int64_t GetRowCount() override { return m_rowCount; }

private:
    static Support::AutoPtr<DSI::DSIResultSetColumns> Columns() {
        return DSI::Testing::MakeColumns({{DSI::Testing::kInteger, u"ID", 0},
                                          {DSI::Testing::kVarChar, u"REGION", 10},
                                          {DSI::Testing::kVarChar, u"NAME", 10}});
    }

    DSIExtIndexMetadataList m_indexes;
    int64_t m_rowCount;
};

// The cells of every row for the tags, "-" for NULL, joined by "|"; numbers by their cell size.
std::vector<std::string> Rows(DSI::DSIMetadataSource& source, std::vector<int32_t> tags,
                              std::vector<int32_t> numbers) {
    auto& types = Support::SqlTypeMetadataFactory::GetInstance();
    Support::AutoPtr<Support::SqlTypeMetadata> text = types.CreateNewSqlTypeMetadata(-9, false, 0);
    text->SetLengthOrIntervalPrecision(128);
    Support::AutoPtr<Support::SqlTypeMetadata> integer = types.CreateNewSqlTypeMetadata(4, false, 0);
    Support::AutoPtr<Support::SqlData> textCell =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(text.get());
    Support::AutoPtr<Support::SqlData> numberCell =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(integer.get());
    std::vector<std::string> rows;
    while (source.Move(DSI::FETCH_NEXT, 0)) {
        std::string row;
        for (int32_t tag : tags) {
            const bool isNumber = std::find(numbers.begin(), numbers.end(), tag) != numbers.end();
            Support::SqlData* cell = isNumber ? numberCell.get() : textCell.get();
            std::memset(cell->GetBuffer(), 0, 4);
            cell->SetNull(false);
            source.GetMetadata(tag, cell, 0, -1);
            std::string value;
            if (cell->IsNull()) {
                value = "-";
            } else if (isNumber) {
                int32_t n = 0;
                std::memcpy(&n, cell->GetBuffer(), tag == DSI::DSI_CARDINALITY ? 4 : 2);
                value = std::to_string(tag == DSI::DSI_CARDINALITY ? n : static_cast<int16_t>(n));
            } else {
                value = Testing::Utf8(Support::orvex_wstring(
                    cell->GetBuffer(), static_cast<int32_t>(cell->GetLength()), text->GetEncoding()));
            }
            row += (row.empty() ? "" : "|") + value;
        }
        rows.push_back(row);
    }
    return rows;
}

class IndexSourcesTest : public ::testing::Test {
protected:
    Support::SharedPtr<IndexedTable> AddTable(int64_t rowCount) {
        Support::SharedPtr<IndexedTable> table(new IndexedTable(rowCount));
        m_engine.Engine().AddTable(table);
        return table;
    }

    Testing::TestEngine m_engine;
};

TEST_F(IndexSourcesTest, PrimaryKeysListTheFirstPrimaryIndexInKeyOrder) {
    DSIExtPrimaryKeysMetadataSource noName({}, &m_engine.Engine());
    EXPECT_TRUE(Rows(noName, {DSI::DSI_PK_COLUMN_NAME}, {}).empty());
    EXPECT_TRUE(m_engine.Engine().m_openModes.empty());

    auto table = AddTable(-1);
    const DSI::DSIMetadataRestrictions restrictions = {
        {DSI::DSI_PK_CATALOG_NAME, u"c"}, {DSI::DSI_PK_SCHEMA_NAME, u"s"}, {DSI::DSI_PK_TABLE_NAME, u"T"}};
    DSIExtPrimaryKeysMetadataSource none(restrictions, &m_engine.Engine());
    EXPECT_TRUE(Rows(none, {DSI::DSI_PK_COLUMN_NAME}, {}).empty());

    table->AddIndex(u"ix_name", false, false, {{2, 0}});
    table->AddIndex(u"pk", true, true, {{0, 0}, {1, 0}});
    DSIExtPrimaryKeysMetadataSource keys(restrictions, &m_engine.Engine());
    EXPECT_EQ(Rows(keys, {29, 30, 31, 32, 33, 38}, {38}),
              (std::vector<std::string>{"c|s|T|ID|pk|1", "c|s|T|REGION|pk|2"}));
    EXPECT_FALSE(keys.Move(DSI::FETCH_NEXT, 0));
    ExpectError<SEInvalidArgumentException>([] { DSIExtPrimaryKeysMetadataSource s({}, nullptr); },
                                            "InvalidArgument",
                                            {"Metadata\\DSIExtPrimaryKeysMetadataSource", "34"});
}

TEST_F(IndexSourcesTest, StatisticsGiveTheTableRowThenEachIndexColumn) {
    const DSI::DSIMetadataRestrictions table = {{0, u"c"}, {1, u"s"}, {2, u"T"}};
    auto plain = AddTable(-1);
    {
        DSIExtStatisticsMetadataSource empty(table, &m_engine.Engine());
        EXPECT_TRUE(Rows(empty, {DSI::DSI_INDEX_NAME}, {}).empty());
    }
    auto counted = AddTable(int64_t{5000000000});
    counted->AddIndex(u"ix_name", false, false, {{2, 2}});
    counted->AddIndex(u"empty", false, true, {});
    counted->AddIndex(u"pk", true, true, {{0, 0}, {1, 1}});
    const std::vector<int32_t> tags = {2, 43, 44, 45, 46, 26, 10, 47, 48, 49, 50};
    const std::vector<int32_t> numbers = {43, 46, 26, 48};
    struct Case {
        const char16_t* unique;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {nullptr,
         {"T|-|-|-|0|-|-|-|2147483647|-|-", "T|1|-|ix_name|3|1|NAME|-|-|-|-", "T|0|-|pk|3|1|ID|A|-|-|-",
          "T|0|-|pk|3|2|REGION|D|-|-|-"}},
        {u"1",
         {"T|-|-|-|0|-|-|-|2147483647|-|-", "T|1|-|ix_name|3|1|NAME|-|-|-|-", "T|0|-|pk|3|1|ID|A|-|-|-",
          "T|0|-|pk|3|2|REGION|D|-|-|-"}},
        {u"0", {"T|-|-|-|0|-|-|-|2147483647|-|-", "T|0|-|pk|3|1|ID|A|-|-|-", "T|0|-|pk|3|2|REGION|D|-|-|-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unique == nullptr ? "no unique argument" : Testing::Utf8(c.unique));
        DSI::DSIMetadataRestrictions restrictions = table;
        if (c.unique != nullptr) {
            restrictions[DSI::DSI_UNIQUE] = c.unique;
        }
        DSIExtStatisticsMetadataSource statistics(restrictions, &m_engine.Engine());
        EXPECT_EQ(Rows(statistics, tags, numbers), c.expected);
    }
    ExpectError<SEInvalidArgumentException>([] { DSIExtStatisticsMetadataSource s({}, nullptr); },
                                            "InvalidArgument",
                                            {"Metadata\\DSIExtStatisticsMetadataSource", "38"});
}

}  // namespace
}  // namespace Orvex::SQLEngine
