#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"
#include "Support/ErrorException.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestIndex.h"

namespace Orvex::SQLEngine::SeekConditionTesting {
namespace {

using Support::AutoPtr;

DSIExtKeySegment SeekText(const char* text) {
    return DSIExtKeySegment{text, static_cast<int32_t>(std::strlen(text))};
}

std::string SeekSegmentText(const DSIExtKeySegment& segment) {
    if (segment.m_data == nullptr) {
        return segment.m_length == 0 ? "NULL" : "NULL with a length";
    }
    return std::string(static_cast<const char*>(segment.m_data), static_cast<size_t>(segment.m_length));
}

AutoPtr<DSIExtColumnCondition> NotNullCondition() {
    return AutoPtr<DSIExtColumnCondition>(new DSIExtSimpleColumnCondition(DSIEXT_CONDITION_NOT_NULL));
}

// An index over VARCHAR(10) key columns.
class SeekConditionIndex {
public:
    explicit SeekConditionIndex(size_t keyColumns, bool partialKey = true) {
        DSIExtIndexColumnList columns;
        for (size_t i = 0; i < keyColumns; ++i) {
            m_columns.push_back(DSI::Testing::MakeColumn(DSI::Testing::kVarChar, u"k", 10));
            columns.emplace_back(new DSIExtIndexColumn(m_columns.back().get(), 1));
        }
        m_index.reset(new Testing::TestIndex(u"ix", false, false, std::move(columns)));
        m_index->m_partialKey = partialKey;
    }
    Testing::TestIndex* Get() { return m_index.get(); }
    const Support::SqlTypeMetadata* KeyType() { return m_columns.front()->GetMetadata(); }
    AutoPtr<DSIExtColumnCondition> Range(DSIExtRangeBoundType minimum, DSIExtRangeBoundType maximum) {
        return AutoPtr<DSIExtColumnCondition>(new DSIExtColumnRangeCondition(KeyType(), minimum, maximum));
    }

private:
    std::vector<AutoPtr<DSI::DSIResultSetColumn>> m_columns;
    AutoPtr<Testing::TestIndex> m_index;
};

TEST(DSIExtSeekCondition, ValidityOfSegmentsAndConditionAgainstTheIndex) {
    struct SeekValidityCase {
        const char* name;
        size_t keyColumns;
        bool partialKey;
        uint16_t segments;
        DSIExtColumnConditionType condition;
        bool valid;
    };
    const SeekValidityCase cases[] = {
        {"one segment on a one-column key", 1, false, 1, DSIEXT_CONDITION_NONE, true},
        {"nothing at all", 1, true, 0, DSIEXT_CONDITION_NONE, false},
        {"a condition alone on the first column", 3, true, 0, DSIEXT_CONDITION_NOT_NULL, true},
        {"two segments and a range on three columns", 3, true, 2, DSIEXT_CONDITION_RANGE, true},
        {"three segments and a range on three columns", 3, true, 3, DSIEXT_CONDITION_RANGE, false},
        {"four segments on three columns", 3, true, 4, DSIEXT_CONDITION_NONE, false},
        {"full key, every column", 2, false, 2, DSIEXT_CONDITION_NONE, true},
        {"full key, one column short", 2, false, 1, DSIEXT_CONDITION_NONE, false},
        {"full key, one column and a range", 2, false, 1, DSIEXT_CONDITION_RANGE, false},
    };
    for (const SeekValidityCase& c : cases) {
        SeekConditionIndex index(c.keyColumns, c.partialKey);
        AutoPtr<DSIExtColumnCondition> condition;
        if (c.condition == DSIEXT_CONDITION_RANGE) {
            condition = index.Range(DSIEXT_BOUND_INCLUSIVE, DSIEXT_BOUND_UNBOUNDED);
        } else if (c.condition == DSIEXT_CONDITION_NOT_NULL) {
            condition = NotNullCondition();
        }
        EXPECT_EQ(
            Testing::ErrorKeyOf([&] { DSIExtSeekCondition(index.Get(), c.segments, std::move(condition)); }),
            c.valid ? "no error" : "InvalidArgument")
            << c.name;
    }

    // The index is asked about the key column right after the segments.
    SeekConditionIndex index(3);
    std::vector<std::pair<DSIExtColumnConditionType, uint16_t>> asked;
    index.Get()->m_acceptsCondition = [&](DSIExtColumnConditionType type, uint16_t position) {
        asked.emplace_back(type, position);
        return position == 1;
    };
    DSIExtSeekCondition accepted(index.Get(), 1, index.Range(DSIEXT_BOUND_EXCLUSIVE, DSIEXT_BOUND_INCLUSIVE));
    EXPECT_EQ(Testing::ErrorKeyOf([&] { DSIExtSeekCondition(index.Get(), 2, NotNullCondition()); }),
              "InvalidArgument");
    EXPECT_EQ(asked, (std::vector<std::pair<DSIExtColumnConditionType, uint16_t>>{
                         {DSIEXT_CONDITION_RANGE, 1}, {DSIEXT_CONDITION_NOT_NULL, 2}}));
}

TEST(DSIExtSeekCondition, SegmentsBorrowOrCopyAndClonesOwnTheirValues) {
    SeekConditionIndex index(3);
    DSIExtSeekCondition seek(index.Get(), 3, nullptr);
    EXPECT_EQ(SeekSegmentText(seek.GetSegments()[0]), "NULL");

    char supplied[] = "abc";
    seek.SetSegment(0, SeekText(supplied), false);
    EXPECT_EQ(seek.GetSegments()[0].m_data, supplied);
    seek.SetSegment(1, SeekText(supplied), true);
    EXPECT_NE(seek.GetSegments()[1].m_data, supplied);
    // A copying buffer stays copying when a later value is only lent.
    seek.SetSegment(1, SeekText(supplied), false);
    EXPECT_NE(seek.GetSegments()[1].m_data, supplied);
    supplied[0] = 'x';
    EXPECT_EQ(SeekSegmentText(seek.GetSegments()[0]), "xbc");
    EXPECT_EQ(SeekSegmentText(seek.GetSegments()[1]), "abc");

    AutoPtr<DSIExtSeekCondition> copy = seek.Clone();
    seek.SetSegment(0, SeekText("new"), true);
    seek.SetSegment(1, DSIExtKeySegment{nullptr, 7}, false);
    EXPECT_EQ(SeekSegmentText(seek.GetSegments()[1]), "NULL");
    EXPECT_EQ(SeekSegmentText(copy->GetSegments()[0]), "xbc");
    EXPECT_EQ(SeekSegmentText(copy->GetSegments()[1]), "abc");
    EXPECT_EQ(SeekSegmentText(copy->GetSegments()[2]), "NULL");
    EXPECT_EQ(copy->GetIndexMetadata(), index.Get());

    EXPECT_EQ(Testing::ErrorKeyOf([&] { seek.SetSegment(3, SeekText("a"), true); }), "InvalidOperation");
    EXPECT_EQ(Testing::ErrorKeyOf([&] { seek.SetSegment(2, SeekText("a"), true); }), "no error");
}

TEST(DSIExtSeekCondition, LastColumnConditionMovesInAndOut) {
    SeekConditionIndex index(2);
    DSIExtSeekCondition seek(index.Get(), 1, index.Range(DSIEXT_BOUND_INCLUSIVE, DSIEXT_BOUND_UNBOUNDED));
    seek.GetLastColumnCondition()->GetAsColumnRange()->SetMinimumSegment(SeekText("m"), true);
    AutoPtr<DSIExtSeekCondition> copy = seek.Clone();

    EXPECT_EQ(Testing::ErrorKeyOf([&] { seek.SetLastColumnCondition(NotNullCondition()); }),
              "InvalidOperation");
    AutoPtr<DSIExtColumnCondition> range = seek.TakeLastColumnCondition();
    EXPECT_FALSE(seek.HasLastColumnCondition());
    EXPECT_EQ(Testing::ErrorKeyOf([&] { seek.TakeLastColumnCondition(); }), "InvalidOperation");
    EXPECT_EQ(Testing::ErrorKeyOf([&] { seek.GetLastColumnCondition(); }), "InvalidOperation");
    EXPECT_EQ(Testing::ErrorKeyOf([&] { seek.SetLastColumnCondition(nullptr); }), "InvalidArgument");
    seek.SetLastColumnCondition(NotNullCondition());
    EXPECT_EQ(seek.GetLastColumnCondition()->GetType(), DSIEXT_CONDITION_NOT_NULL);

    range->GetAsColumnRange()->SetMinimumSegment(SeekText("changed"), true);
    ASSERT_TRUE(copy->HasLastColumnCondition());
    EXPECT_EQ(SeekSegmentText(copy->GetLastColumnCondition()->GetAsColumnRange()->GetMinimumSegment()), "m");
}

TEST(DSIExtColumnRangeCondition, BoundsAndTheirTypes) {
    SeekConditionIndex index(1);
    DSIExtColumnRangeCondition range(index.KeyType(), DSIEXT_BOUND_INCLUSIVE, DSIEXT_BOUND_UNBOUNDED);
    EXPECT_EQ(range.GetAsColumnRange(), &range);
    EXPECT_EQ(SeekSegmentText(range.GetMinimumSegment()), "NULL");
    range.SetMinimumSegment(SeekText("low"), false);

    const std::vector<std::pair<const char*, std::function<void()>>> refusals = {
        {"InvalidOperation", [&] { range.GetMaximumSegment(); }},
        {"InvalidOperation", [&] { range.SetMaximumSegment(SeekText("x"), true); }},
        {"InvalidArgument", [&] { range.SetMinimumBoundType(DSIEXT_BOUND_UNBOUNDED); }},
        {"InvalidArgument",
         [&] {
             DSIExtColumnRangeCondition(index.KeyType(), DSIEXT_BOUND_UNBOUNDED, DSIEXT_BOUND_UNBOUNDED);
         }},
        {"InvalidArgument", [] { DSIExtSimpleColumnCondition refused(DSIEXT_CONDITION_NONE); }},
        {"InvalidOperation", [] { NotNullCondition()->GetAsColumnRange(); }},
        {"no error", [&] { range.SetMaximumBoundType(DSIEXT_BOUND_UNBOUNDED); }},
    };
    for (const auto& [key, action] : refusals) {
        EXPECT_EQ(Testing::ErrorKeyOf(action), key);
    }
    EXPECT_EQ(range.GetMinimumBoundType(), DSIEXT_BOUND_INCLUSIVE);

    range.SetMinimumBoundType(DSIEXT_BOUND_EXCLUSIVE);
    EXPECT_EQ(SeekSegmentText(range.GetMinimumSegment()), "low");

    // A side bounded later gets a buffer of its own, holding NULL until set.
    range.SetMaximumBoundType(DSIEXT_BOUND_INCLUSIVE);
    EXPECT_EQ(SeekSegmentText(range.GetMaximumSegment()), "NULL");
    range.SetMaximumSegment(SeekText("high"), true);
    AutoPtr<DSIExtColumnCondition> copy = range.Clone();
    range.SetMaximumSegment(SeekText("other"), true);
    EXPECT_EQ(SeekSegmentText(copy->GetAsColumnRange()->GetMaximumSegment()), "high");
    EXPECT_EQ(SeekSegmentText(copy->GetAsColumnRange()->GetMinimumSegment()), "low");
    EXPECT_EQ(copy->GetAsColumnRange()->GetMinimumBoundType(), DSIEXT_BOUND_EXCLUSIVE);
}

}  // namespace
}  // namespace Orvex::SQLEngine::SeekConditionTesting
