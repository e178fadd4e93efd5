// The engine-backed test store's indexes at the data engine's level: seeks by equality, IS NULL, range
// and not-null over one and two key columns against the rows they must select, bookmarks back to the
// rows, entries that follow the table's changes, the NULL-as-empty rule and the planning answers.
#include "EngineTestStore/EngineIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "EngineTestStore/EngineIndexMetadata.h"
#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/ETree/Relational/ETIndexBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/EngineTestStore/Tests/EngineStoreSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using DSI::Testing::kInteger;
using DSI::Testing::kVarChar;
using SQLEngine::DSIExtColumnCondition;
using SQLEngine::DSIExtColumnRangeCondition;
using SQLEngine::DSIExtKeySegment;
using SQLEngine::DSIExtResultSet;
using SQLEngine::DSIExtSeekCondition;
using SQLEngine::IIndexMetadata;

using OptionalInt = std::optional<int32_t>;
using OptionalText = std::optional<std::string>;
using RowNumbers = std::vector<uint64_t>;
using SqlTypeMetadataPtr = const Support::SqlTypeMetadata*;

struct IndexedRow {
    OptionalInt a;
    OptionalText b;
};

// Writes rows into an open table as INSERT does.
void InsertIndexedRows(DSIExtResultSet& table, const std::vector<IndexedRow>& rows) {
    DSI::IColumns& columns = *table.GetSelectColumns();
    Support::AutoPtr<Support::SqlData> a =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(columns.GetColumn(0)->GetMetadata());
    Support::AutoPtr<Support::SqlData> b =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(columns.GetColumn(1)->GetMetadata());
    for (const IndexedRow& row : rows) {
        table.AppendRow();
        a->SetNull(!row.a);
        if (row.a) {
            std::memcpy(a->GetBuffer(), &*row.a, sizeof(int32_t));
        }
        table.WriteData(0, a.get(), 0, !row.a);
        b->SetNull(!row.b);
        if (row.b) {
            b->SetLength(static_cast<uint32_t>(row.b->size()));
            std::memcpy(b->GetBuffer(), row.b->data(), row.b->size());
        }
        table.WriteData(1, b.get(), 0, !row.b);
        table.OnFinishRowUpdate();
    }
}

// Rows 0..39: A cycles 0..4 with NULL at every seventh row, B is NULL, "v0", "v1", "v1 " (equal to
// "v1" for the engine) or "v2".
std::vector<IndexedRow> MakeIndexedRows() {
    std::vector<IndexedRow> rows;
    const char* texts[] = {nullptr, "v0", "v1", "v1 ", "v2"};
    for (int32_t i = 0; i < 40; ++i) {
        IndexedRow row;
        if (i % 7 != 3) {
            row.a = (i * 3) % 5;
        }
        if (const char* text = texts[(i / 2) % 5]) {
            row.b = text;
        }
        rows.push_back(row);
    }
    return rows;
}

std::string TrimmedText(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Integers as an index segment.
DSIExtKeySegment IntegerSegment(const int32_t& value) {
    return DSIExtKeySegment{&value, sizeof(int32_t)};
}
DSIExtKeySegment TextSegment(const std::string& value) {
    return DSIExtKeySegment{value.data(), static_cast<int32_t>(value.size())};
}

class EngineIndexTest : public EngineStoreSession {
protected:
    void SetUp() override {
        EngineStoreSession::SetUp();
        Start({}, MakeIndexedRows());
    }
    void TearDown() override {
        m_table = nullptr;
        EngineStoreSession::TearDown();
    }
    // Table T (A INTEGER, B VARCHAR(10)) with the rows, on a new connection.
    void Start(std::initializer_list<std::pair<const char16_t*, const char*>> settings,
               std::vector<IndexedRow> rows) {
        m_table = nullptr;
        m_engine.reset();
        m_statement.reset();
        if (m_connection) {
            m_connection->Disconnect();
        }
        Connect(settings);
        CreateTable(u"T", {{kInteger, u"A", 0}, {kVarChar, u"B", 10}});
        m_table = Open(u"T");
        m_rows = std::move(rows);
        InsertIndexedRows(*m_table, m_rows);
    }

    IIndexMetadata* CreateIndex(const char16_t* name, std::vector<const char16_t*> columns,
                                const char16_t* typeName = u"") {
        SQLEngine::DSIExtIndexColumnList list;
        DSI::IColumns& tableColumns = *m_table->GetSelectColumns();
        for (const char16_t* column : columns) {
            for (uint16_t i = 0; i < tableColumns.GetColumnCount(); ++i) {
                if (tableColumns.GetColumn(i)->ReadName() == Support::orvex_wstring(column)) {
                    list.emplace_back(new SQLEngine::DSIExtIndexColumn(tableColumns.GetColumn(i), 0));
                }
            }
        }
        m_table->CreateIndex(Support::orvex_wstring(name), list, Support::orvex_wstring(typeName), false);
        return m_table->GetIndexMetadataList()->FindIndex(Support::orvex_wstring(name));
    }

    // The rows a seek finds, by their bookmarks, in the order found.
    static RowNumbers Found(SQLEngine::DSIExtIndex& index, DSIExtSeekCondition* condition) {
        index.Seek(condition);
        RowNumbers rows;
        while (index.MoveNext()) {
            uint64_t row = 0;
            std::memcpy(&row, index.GetTableBookmark(), sizeof(row));
            rows.push_back(row);
        }
        return rows;
    }
    RowNumbers Expected(const std::function<bool(const IndexedRow&)>& selects) const {
        RowNumbers rows;
        for (uint64_t i = 0; i < m_rows.size(); ++i) {
            if (selects(m_rows[i])) {
                rows.push_back(i);
            }
        }
        return rows;
    }
    static RowNumbers Sorted(RowNumbers rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    Support::SharedPtr<DSIExtResultSet> m_table;
    std::vector<IndexedRow> m_rows;
};

TEST_F(EngineIndexTest, SeeksSelectTheRowsTheirPredicatesSelect) {
    IIndexMetadata* metadata = CreateIndex(u"IAB", {u"A", u"B"});
    ASSERT_NE(metadata, nullptr);
    Support::AutoPtr<SQLEngine::DSIExtIndex> index = m_table->OpenIndex(metadata, false, true);
    index->Open();
    const SqlTypeMetadataPtr aType = m_table->GetSelectColumns()->GetColumn(0)->GetMetadata();
    const SqlTypeMetadataPtr bType = m_table->GetSelectColumns()->GetColumn(1)->GetMetadata();
    const int32_t zero = 0;
    const int32_t one = 1;
    const int32_t two = 2;
    const int32_t three = 3;
    const std::string v0 = "v0";
    const std::string v1 = "v1";

    auto range = [](SqlTypeMetadataPtr type, SQLEngine::DSIExtRangeBoundType low, DSIExtKeySegment lowValue,
                    SQLEngine::DSIExtRangeBoundType high, DSIExtKeySegment highValue) {
        auto* made = new DSIExtColumnRangeCondition(type, low, high);
        if (low != SQLEngine::DSIEXT_BOUND_UNBOUNDED) {
            made->SetMinimumSegment(lowValue, true);
        }
        if (high != SQLEngine::DSIEXT_BOUND_UNBOUNDED) {
            made->SetMaximumSegment(highValue, true);
        }
        return Support::AutoPtr<DSIExtColumnCondition>(made);
    };
    auto notNull = [] {
        return Support::AutoPtr<DSIExtColumnCondition>(
            new SQLEngine::DSIExtSimpleColumnCondition(SQLEngine::DSIEXT_CONDITION_NOT_NULL));
    };
    struct SeekCase {
        const char* name;
        std::vector<std::optional<DSIExtKeySegment>> segments;  // nullopt: IS NULL
        std::function<Support::AutoPtr<DSIExtColumnCondition>()> last;
        std::function<bool(const IndexedRow&)> selects;
    };
    const auto none = [] { return Support::AutoPtr<DSIExtColumnCondition>(); };
    const auto is = [](const OptionalText& b, const std::string& text) {
        return b && TrimmedText(*b) == text;
    };
    const SQLEngine::DSIExtRangeBoundType in = SQLEngine::DSIEXT_BOUND_INCLUSIVE;
    const SQLEngine::DSIExtRangeBoundType ex = SQLEngine::DSIEXT_BOUND_EXCLUSIVE;
    const SQLEngine::DSIExtRangeBoundType open = SQLEngine::DSIEXT_BOUND_UNBOUNDED;
    const std::vector<SeekCase> cases = {
        {"A = 2", {IntegerSegment(two)}, none, [](const IndexedRow& r) { return r.a == 2; }},
        {"A = 2 AND B = 'v1'",
         {IntegerSegment(two), TextSegment(v1)},
         none,
         [&](const IndexedRow& r) { return r.a == 2 && is(r.b, "v1"); }},
        {"A IS NULL", {std::nullopt}, none, [](const IndexedRow& r) { return !r.a; }},
        {"A = 0 AND B IS NULL",
         {IntegerSegment(zero), std::nullopt},
         none,
         [](const IndexedRow& r) { return r.a == 0 && !r.b; }},
        {"1 < A <= 3",
         {},
         [&] { return range(aType, ex, IntegerSegment(one), in, IntegerSegment(three)); },
         [](const IndexedRow& r) { return r.a && *r.a > 1 && *r.a <= 3; }},
        {"A >= 3",
         {},
         [&] { return range(aType, in, IntegerSegment(three), open, {}); },
         [](const IndexedRow& r) { return r.a && *r.a >= 3; }},
        {"A < 1",
         {},
         [&] { return range(aType, open, {}, ex, IntegerSegment(one)); },
         [](const IndexedRow& r) { return r.a && *r.a < 1; }},
        {"A IS NOT NULL", {}, notNull, [](const IndexedRow& r) { return r.a.has_value(); }},
        {"A = 1 AND B > 'v0'",
         {IntegerSegment(one)},
         [&] { return range(bType, ex, TextSegment(v0), open, {}); },
         [&](const IndexedRow& r) { return r.a == 1 && r.b && TrimmedText(*r.b) > "v0"; }},
        {"A = 3 AND B <= 'v1'",
         {IntegerSegment(three)},
         [&] { return range(bType, open, {}, in, TextSegment(v1)); },
         [&](const IndexedRow& r) { return r.a == 3 && r.b && TrimmedText(*r.b) <= "v1"; }},
        {"A IS NULL AND B IS NOT NULL",
         {std::nullopt},
         notNull,
         [](const IndexedRow& r) { return !r.a && r.b; }},
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string thrown = ThrownStateOrKey([&] {
            DSIExtSeekCondition condition(metadata, static_cast<uint16_t>(c.segments.size()), c.last());
            for (uint16_t i = 0; i < c.segments.size(); ++i) {
                if (c.segments[i]) {
                    condition.SetSegment(i, *c.segments[i], true);
                }
            }
            const RowNumbers expected = Expected(c.selects);
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(Sorted(Found(*index, &condition)), expected);
            // A reset replays the same entries.
            index->Reset();
            RowNumbers again;
            while (index->MoveNext()) {
                again.push_back(*reinterpret_cast<const uint64_t*>(index->GetTableBookmark()));
            }
            EXPECT_EQ(Sorted(again), expected);
        });
        EXPECT_EQ(thrown, "none");
    }
    EXPECT_EQ(Found(*index, nullptr).size(), m_rows.size());
}

TEST_F(EngineIndexTest, EntriesGoBackToTheirRowsAndFollowTheTable) {
    IIndexMetadata* metadata = CreateIndex(u"IA", {u"A"}, u"BOOKMARKORDER");
    Support::AutoPtr<SQLEngine::DSIExtIndex> index = m_table->OpenIndex(metadata, false, true);
    index->Open();
    const int32_t four = 4;
    DSIExtSeekCondition condition(metadata, 1, Support::AutoPtr<DSIExtColumnCondition>());
    condition.SetSegment(0, IntegerSegment(four), true);
    const RowNumbers found = Found(*index, &condition);
    // In row order, as the index says, and each bookmark reaches a row whose A the index reads too.
    EXPECT_EQ(found, Expected([](const IndexedRow& r) { return r.a == 4; }));
    Support::AutoPtr<Support::SqlData> cell = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        m_table->GetSelectColumns()->GetColumn(0)->GetMetadata());
    index->Reset();
    for (uint64_t row : found) {
        ASSERT_TRUE(index->MoveNext());
        index->RetrieveData(0, cell.get(), 0, -1);
        EXPECT_EQ(*static_cast<int32_t*>(cell->GetBuffer()), 4);
        ASSERT_TRUE(m_table->GotoBookmark(index->GetTableBookmark()));
        m_table->RetrieveData(0, cell.get(), 0, -1);
        EXPECT_EQ(*static_cast<int32_t*>(cell->GetBuffer()), 4);
        EXPECT_EQ(*reinterpret_cast<const uint64_t*>(index->GetTableBookmark()), row);
    }
    EXPECT_FALSE(index->MoveNext());
    EXPECT_EQ(index->GetBookmarkComparator()->GetBookmarkLength(), sizeof(uint64_t));

    // A new row and a deleted one show at the next seek; the seek made before keeps its entries but
    // passes over the deleted row.
    ASSERT_TRUE(m_table->GotoBookmark(&found[0]));
    m_table->DeleteRow();
    index->Reset();
    EXPECT_EQ(index->MoveNext() ? *reinterpret_cast<const uint64_t*>(index->GetTableBookmark()) : 0,
              found[1]);
    InsertIndexedRows(*m_table, {{four, std::string("new")}});
    RowNumbers expected(found.begin() + 1, found.end());
    expected.push_back(m_rows.size());
    EXPECT_EQ(Found(*index, &condition), expected);
}

TEST_F(EngineIndexTest, NullAsEmptySeeksTheValuesTheEngineCountsAsEmpty) {
    Start({{u"NullAsEmpty", "Y"}}, {{1, std::nullopt},
                                    {1, std::string()},
                                    {1, std::string("  ")},
                                    {1, std::string("x")},
                                    {2, std::nullopt}});
    IIndexMetadata* metadata = CreateIndex(u"IAB", {u"A", u"B"});
    Support::AutoPtr<SQLEngine::DSIExtIndex> index = m_table->OpenIndex(metadata, false, true);
    index->Open();
    const int32_t one = 1;
    const std::string empty;

    // IS NULL: NULL and the empty value; = '': also the blank value; IS NOT NULL: the others.
    DSIExtSeekCondition isNull(metadata, 2, Support::AutoPtr<DSIExtColumnCondition>());
    isNull.SetSegment(0, IntegerSegment(one), true);
    EXPECT_EQ(Sorted(Found(*index, &isNull)), (RowNumbers{0, 1}));
    DSIExtSeekCondition isEmpty(metadata, 2, Support::AutoPtr<DSIExtColumnCondition>());
    isEmpty.SetSegment(0, IntegerSegment(one), true);
    isEmpty.SetSegment(1, TextSegment(empty), true);
    EXPECT_EQ(Sorted(Found(*index, &isEmpty)), (RowNumbers{0, 1, 2}));
    DSIExtSeekCondition notNull(
        metadata, 1,
        Support::AutoPtr<DSIExtColumnCondition>(
            new SQLEngine::DSIExtSimpleColumnCondition(SQLEngine::DSIEXT_CONDITION_NOT_NULL)));
    notNull.SetSegment(0, IntegerSegment(one), true);
    EXPECT_EQ(Sorted(Found(*index, &notNull)), (RowNumbers{2, 3}));
}

TEST_F(EngineIndexTest, TheTypeNameSetsThePlanningAnswers) {
    IIndexMetadata* plain = CreateIndex(u"PLAIN", {u"A", u"B"});
    EXPECT_TRUE(plain->IsUsable() && plain->SupportsBookmarks() && plain->SupportsPartialKeySeek());
    EXPECT_FALSE(plain->IsPreferred() || plain->IsOrderedByBookmark());
    EXPECT_TRUE(plain->IsColumnConditionSupported(SQLEngine::DSIEXT_CONDITION_RANGE, 1));
    EXPECT_FALSE(plain->IsColumnConditionSupported(SQLEngine::DSIEXT_CONDITION_RANGE, 2));
    EXPECT_TRUE(plain->CanSeekNull(0));
    EXPECT_EQ(plain->GetColumnMap(), (std::vector<std::pair<uint16_t, uint16_t>>{{0, 0}, {1, 1}}));

    IIndexMetadata* limited =
        CreateIndex(u"LIMITED", {u"B"}, u"preferred_NoRange_NONULL_NONOTNULL_NOPARTIAL");
    EXPECT_TRUE(limited->IsPreferred());
    EXPECT_FALSE(limited->IsColumnConditionSupported(SQLEngine::DSIEXT_CONDITION_RANGE, 0));
    EXPECT_FALSE(limited->IsColumnConditionSupported(SQLEngine::DSIEXT_CONDITION_NOT_NULL, 0));
    EXPECT_FALSE(limited->CanSeekNull(0) || limited->SupportsPartialKeySeek());
    EXPECT_EQ(limited->GetColumnMap(), (std::vector<std::pair<uint16_t, uint16_t>>{{1, 0}}));

    IIndexMetadata* hidden = CreateIndex(u"HIDDEN", {u"A"}, u"UNUSABLE_NOBOOKMARKS_UNSORTED");
    EXPECT_FALSE(hidden->IsUsable() || hidden->SupportsBookmarks());
    EXPECT_EQ(ThrownStateOrKey([&] { m_table->OpenIndex(hidden, false, true); }), "HY000");
    Support::AutoPtr<SQLEngine::DSIExtIndex> covering = m_table->OpenIndex(hidden, false, false);
    EXPECT_FALSE(covering->HasTableBookmarks() ||
                 covering->GetBookmarkComparator()->PrefersSortedBookmarks());

    EXPECT_EQ(ThrownStateOrKey([&] { CreateIndex(u"BAD", {u"A"}, u"FAST"); }), "HY000");
    EXPECT_EQ(m_table->GetIndexMetadataList()->GetIndexCount(), 3U);
    m_table->DropIndex(limited);
    EXPECT_EQ(m_table->GetIndexMetadataList()->FindIndex(Support::orvex_wstring(u"LIMITED")), nullptr);
}

// The table read through an index's bookmarks: the rows of the bookmarks, in the order the table asks
// for them; a close takes the source out and the next move puts it back.
TEST_F(EngineIndexTest, IndexedTableReadsTheRowsOfTheSourcesBookmarks) {
    IIndexMetadata* metadata = CreateIndex(u"IA", {u"A"});
    auto makeTable = [&] {
        Support::AutoPtr<SQLEngine::ETIndex> index(
            new SQLEngine::ETIndex(m_table, m_table->OpenIndex(metadata, false, true),
                                   Support::AutoPtr<SQLEngine::ETSeekConditionGenerator>(), false));
        Support::AutoPtr<SQLEngine::ETBookmarkSource> source(new SQLEngine::ETIndexBookmarkSource(
            std::move(index), Support::AutoPtr<SQLEngine::ETScreeningPredicate>(), false));
        return std::make_unique<SQLEngine::ETIndexedTable>(m_table, std::move(source), false);
    };
    std::unique_ptr<SQLEngine::ETIndexedTable> table = makeTable();
    SQLEngine::ETDataRequest request;
    request.SetMetadata(m_table->GetSelectColumns()->GetColumn(0)->GetMetadata(), false);
    auto readA = [&](SQLEngine::ETIndexedTable& from) {
        std::vector<OptionalInt> values;
        SQLEngine::ETMoveRequest next;
        while (from.Move(next)) {
            from.RetrieveData(0, request);
            values.push_back(request.GetSqlData()->IsNull()
                                 ? OptionalInt()
                                 : OptionalInt(*static_cast<int32_t*>(request.GetSqlData()->GetBuffer())));
        }
        return values;
    };
    // The entries in key order: NULLs, then 0 to 4, each run in row order.
    std::vector<OptionalInt> expected;
    for (const IndexedRow& row : m_rows) {
        expected.push_back(row.a);
    }
    std::stable_sort(expected.begin(), expected.end());
    EXPECT_EQ(ThrownStateOrKey([&] { table->Open(1); }), "InvalidArgument");
    table->Open(0);
    EXPECT_EQ(readA(*table), expected);
    EXPECT_EQ(ThrownStateOrKey([&] { table->AppendRow(); }), "InvalidOperation");
    SQLEngine::ETMoveRequest backwards;
    backwards.m_direction = 3;
    EXPECT_EQ(ThrownStateOrKey([&] { table->Move(backwards); }), "InvalidArgument");
    table->Reset();
    EXPECT_EQ(readA(*table).size(), m_rows.size());
    table->Close();
    table->Open(0);
    EXPECT_EQ(readA(*table), expected);
    table->Close();
    EXPECT_EQ(table->GetNumChildren(), 1U);
    EXPECT_EQ(table->GetChild(0)->GetLogString(), Support::orvex_wstring(u"ETIndexBookmarkSource"));

    // A table whose index finds nothing gives no row.
    Start({}, {});
    metadata = CreateIndex(u"IA", {u"A"});
    std::unique_ptr<SQLEngine::ETIndexedTable> empty = makeTable();
    empty->Open(0);
    EXPECT_TRUE(readA(*empty).empty());
    empty->Close();
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
