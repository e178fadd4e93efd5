#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/ETree/Relational/ETIndex.h"
#include "SQLEngine/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/TestTable.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Relational/MemoryIndex.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::IntRows;
using Testing::MemoryIndex;
using Testing::MemoryIndexEntry;

class ETIndexWarnings : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState, int32_t, const Support::orvex_wstring&, int64_t, int32_t) override {}
};

// Entries (key, payload, bookmark) of an index over table t (k, o, p): k is index column 0, p column 1.
const std::vector<MemoryIndexEntry> kETIndexEntries = {
    {3, 30, 1}, {7, 70, 2}, {std::nullopt, 0, 3}, {7, 71, 4}, {2, 20, 5}};

class ETIndexTest : public ::testing::Test {
protected:
    ETIndexTest()
        : m_table(Testing::MakeTable(u"", u"", u"t", {u"k", u"o", u"p"})),
          m_keyColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"k")),
          m_valueColumn(DSI::Testing::MakeColumn(DSI::Testing::kDouble, u"v")) {}

    // An index node over the entries; with a seek value, its generator seeks key = value, a DOUBLE
    // converted to the INTEGER key.
    AutoPtr<ETIndex> Make(std::optional<double> seekValue, bool isNullRowWhenUnmatched = false) {
        DSIExtIndexColumnList keys;
        keys.emplace_back(new DSIExtIndexColumn(m_keyColumn.get(), 1));
        m_index = new MemoryIndex(kETIndexEntries, &m_comparator, std::move(keys));
        AutoPtr<ETSeekConditionGenerator> generator;
        if (seekValue) {
            m_value = new Testing::ScriptedValue(Testing::CellOf(*seekValue));
            AutoPtr<ETSeekConditionDataSource> source(
                new ETConvertingSeekConditionDataSource(SharedPtr<ETValueExpr>(m_value), m_valueColumn.get(),
                                                        m_keyColumn->GetMetadata(), &m_warnings, false));
            m_source = source.get();
            ETSeekSourceList sources;
            sources.push_back(std::move(source));
            generator.reset(new ETSeekConditionGenerator(&m_index->m_metadata, std::move(sources),
                                                         DSIEXT_CONDITION_NONE));
        }
        return AutoPtr<ETIndex>(new ETIndex(m_table, AutoPtr<DSIExtIndex>(m_index), std::move(generator),
                                            isNullRowWhenUnmatched));
    }

    // The payload column of every remaining row.
    static IntRows Payloads(ETIndex& index) {
        IntRows payloads;
        ETMoveRequest next{2, 1};
        while (index.Move(next)) {
            payloads.push_back(Testing::ReadInt(index, 2));
        }
        return payloads;
    }

    // A new seek value, as the outer row that supplies it moves on.
    void SeekFor(double value) {
        m_value->Set(Testing::CellOf(value));
        m_source->SetInvalidated(true);
    }

    SharedPtr<DSIExtResultSet> m_table;
    Testing::IntBookmarkComparator m_comparator;
    AutoPtr<DSI::IColumn> m_keyColumn;
    AutoPtr<DSI::IColumn> m_valueColumn;
    ETIndexWarnings m_warnings;
    MemoryIndex* m_index = nullptr;
    Testing::ScriptedValue* m_value = nullptr;
    ETSeekConditionDataSource* m_source = nullptr;
};

TEST_F(ETIndexTest, SeeksOnceThenRestartsUntilTheValuesChange) {
    AutoPtr<ETIndex> index = Make(7.0);
    index->Open(0);
    EXPECT_TRUE(m_index->m_isOpen);
    EXPECT_EQ(Payloads(*index), (IntRows{70, 71}));
    EXPECT_EQ(m_index->m_seeks, 1);

    // Unchanged values only restart the index.
    EXPECT_FALSE(index->Reseek());
    EXPECT_EQ(Payloads(*index), (IntRows{70, 71}));
    index->Reset();
    EXPECT_EQ(Payloads(*index), (IntRows{70, 71}));
    EXPECT_EQ(m_index->m_seeks, 1);
    EXPECT_EQ(m_index->m_resets, 2);

    // A value no INTEGER key holds exactly matches nothing, and the index is not asked.
    SeekFor(2.4);
    EXPECT_TRUE(index->Reseek());
    const int moves = m_index->m_moves;
    EXPECT_TRUE(Payloads(*index).empty());
    EXPECT_EQ(m_index->m_moves, moves);
    SeekFor(2.4);
    EXPECT_FALSE(index->Reseek());
    EXPECT_EQ(m_index->m_seeks, 1);

    SeekFor(3.0);
    EXPECT_TRUE(index->Reseek());
    EXPECT_EQ(Payloads(*index), (IntRows{30}));
    EXPECT_EQ(m_index->m_seeks, 2);

    // Closing forgets the seek: the first move after opening again seeks.
    index->Close();
    EXPECT_FALSE(index->IsOpen());
    EXPECT_FALSE(m_index->m_isOpen);
    index->Open(0);
    SeekFor(2.0);
    EXPECT_EQ(Payloads(*index), (IntRows{20}));
    EXPECT_EQ(m_index->m_seeks, 3);
}

TEST_F(ETIndexTest, WithoutAGeneratorReadsTheWholeIndex) {
    AutoPtr<ETIndex> index = Make(std::nullopt);
    EXPECT_EQ(index->GetNumChildren(), 0U);
    index->Open(0);
    EXPECT_EQ(Payloads(*index), (IntRows{30, 70, 0, 71, 20}));
    index->Reset();
    EXPECT_FALSE(index->Reseek());
    EXPECT_EQ(Payloads(*index), (IntRows{30, 70, 0, 71, 20}));
    EXPECT_EQ(m_index->m_seeks, 1);
    EXPECT_EQ(index->GetColumnCount(), 3);
    EXPECT_EQ(index->GetRowCount(), -1);
    EXPECT_EQ(index->GetBookmarkSize(), 0);
}

TEST_F(ETIndexTest, OffAnEntryReadsNullOnlyWhenAskedTo) {
    for (const bool isNullRowWhenUnmatched : {true, false}) {
        SCOPED_TRACE(isNullRowWhenUnmatched);
        AutoPtr<ETIndex> index = Make(7.0, isNullRowWhenUnmatched);
        index->Open(0);
        Payloads(*index);
        const int reads = m_index->m_reads;
        if (isNullRowWhenUnmatched) {
            EXPECT_EQ(Testing::ReadInt(*index, 2), std::nullopt);
            EXPECT_EQ(m_index->m_reads, reads);
        } else {
            // The index is asked, and its answer off an entry is its own affair.
            EXPECT_THROW(Testing::ReadInt(*index, 2), std::out_of_range);
            EXPECT_EQ(m_index->m_reads, reads + 1);
        }
    }
}

TEST_F(ETIndexTest, RefusesMisuse) {
    AutoPtr<ETIndex> index = Make(7.0);
    const std::string unit = "ETree\\Relational\\ETIndex";
    Testing::ExpectError<SEInvalidArgumentException>([&] { index->Open(1); }, "InvalidArgument",
                                                     {unit, "107"});
    index->Open(0);
    Testing::ExpectError<SEInvalidArgumentException>([&] { index->GetChild(1); }, "InvalidArgument",
                                                     {unit, "92"});
    Testing::ExpectError<SEInvalidArgumentException>([&] { index->GetColumn(3); }, "InvalidArgument",
                                                     {unit, "171"});
    Testing::ExpectError<SEInvalidArgumentException>(
        [&] {
            ETMoveRequest first{0, 0};
            index->Move(first);
        },
        "InvalidArgument", {unit, "282"});
    Testing::ExpectError<SEInvalidOperationException>([&] { index->GetBookmark(nullptr); },
                                                      "InvalidOperation", {"GetBookmark", unit, "269"});
    Testing::ExpectError<SEInvalidOperationException>([&] { index->GotoBookmark(nullptr); },
                                                      "InvalidOperation", {"GotoBookmark", unit, "275"});
    // Column o is not in the index.
    ETMoveRequest next{2, 1};
    ASSERT_TRUE(index->Move(next));
    EXPECT_THROW(Testing::ReadInt(*index, 1), SEInvalidArgumentException);

    // A column map naming a table column the table lacks, or no index column.
    for (const std::pair<uint16_t, uint16_t>& bad :
         {std::pair<uint16_t, uint16_t>{3, 0}, std::pair<uint16_t, uint16_t>{1, 65535}}) {
        auto* memory = new MemoryIndex(kETIndexEntries, &m_comparator);
        memory->m_metadata.m_columnMap = {bad};
        EXPECT_THROW(
            ETIndex(m_table, AutoPtr<DSIExtIndex>(memory), AutoPtr<ETSeekConditionGenerator>(), false),
            SEInvalidArgumentException);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
