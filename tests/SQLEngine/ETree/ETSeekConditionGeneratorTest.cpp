#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestIndex.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"

namespace Orvex::SQLEngine::SeekGeneratorTesting {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;

class SeekGeneratorWarnings : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState, int32_t, const Support::orvex_wstring&, int64_t, int32_t) override {}
};

std::string SeekGeneratorInt(const DSIExtKeySegment& segment) {
    if (segment.m_data == nullptr) {
        return "NULL";
    }
    int32_t value = 0;
    std::memcpy(&value, segment.m_data, sizeof(value));
    return std::to_string(value);
}

// An index over INTEGER key columns and DOUBLE seek values, which every source converts.
class SeekGeneratorFixture {
public:
    explicit SeekGeneratorFixture(size_t keyColumns = 2)
        : m_valueColumn(DSI::Testing::MakeColumn(DSI::Testing::kDouble, u"v")) {
        DSIExtIndexColumnList columns;
        for (size_t i = 0; i < keyColumns; ++i) {
            m_columns.push_back(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"k"));
            columns.emplace_back(new DSIExtIndexColumn(m_columns.back().get(), 1));
        }
        m_index.reset(new Testing::TestIndex(u"ix", false, false, std::move(columns)));
    }

    // A source over a value the test sets; nullopt is NULL.
    AutoPtr<ETSeekConditionDataSource> Source(std::optional<double> value,
                                              Testing::ScriptedValue** out_value = nullptr) {
        auto* scripted =
            new Testing::ScriptedValue(value ? Testing::CellOf(*value) : Testing::ScriptedCell());
        if (out_value != nullptr) {
            *out_value = scripted;
        }
        return AutoPtr<ETSeekConditionDataSource>(
            new ETConvertingSeekConditionDataSource(SharedPtr<ETValueExpr>(scripted), m_valueColumn.get(),
                                                    m_columns.front()->GetMetadata(), &m_warnings, false));
    }

    // The segments, then the last column condition: "notnull", or the bounds as column op value.
    static std::string Describe(ETSeekConditionGenerator& generator) {
        const ETSeekConditionUpdateResult result = generator.GenerateSeekCondition();
        if (result == ET_SEEK_CONDITION_NO_MATCH) {
            return "no match";
        }
        DSIExtSeekCondition* seek = generator.GetGeneratedSeekCondition();
        std::string text;
        for (const DSIExtKeySegment& segment : seek->GetSegments()) {
            text += SeekGeneratorInt(segment) + ",";
        }
        text += "|";
        if (!seek->HasLastColumnCondition()) {
            return text;
        }
        if (seek->GetLastColumnCondition()->GetType() == DSIEXT_CONDITION_NOT_NULL) {
            return text + "not null";
        }
        const DSIExtColumnRangeCondition* range = seek->GetLastColumnCondition()->GetAsColumnRange();
        if (range->GetMinimumBoundType() != DSIEXT_BOUND_UNBOUNDED) {
            text += (range->GetMinimumBoundType() == DSIEXT_BOUND_INCLUSIVE ? ">=" : ">") +
                    SeekGeneratorInt(range->GetMinimumSegment());
        }
        if (range->GetMaximumBoundType() != DSIEXT_BOUND_UNBOUNDED) {
            text += (range->GetMaximumBoundType() == DSIEXT_BOUND_INCLUSIVE ? "<=" : "<") +
                    SeekGeneratorInt(range->GetMaximumSegment());
        }
        return text;
    }

    std::vector<AutoPtr<DSI::DSIResultSetColumn>> m_columns;
    AutoPtr<DSI::DSIResultSetColumn> m_valueColumn;
    AutoPtr<Testing::TestIndex> m_index;
    SeekGeneratorWarnings m_warnings;
};

TEST(ETSeekConditionGenerator, BoundsAreTightenedToTheColumnType) {
    struct SeekBoundCase {
        const char* op;
        std::optional<double> value;
        std::string expected;
    };
    const SeekBoundCase cases[] = {
        {">", 2.4, "|>2"},
        {">=", 2.4, "|>2"},
        {">", -2.4, "|>=-2"},
        {">=", -2.4, "|>=-2"},
        {"<", 2.4, "|<=2"},
        {"<=", 2.4, "|<=2"},
        {"<", -2.4, "|<-2"},
        {"<=", -2.4, "|<-2"},
        {">", 2.0, "|>2"},
        {">=", 2.0, "|>=2"},
        {"<", 2.0, "|<2"},
        {"<=", 2.0, "|<=2"},
        {">", -3e9, "|not null"},
        {">=", 3e9, "no match"},
        {"<", -3e9, "no match"},
        {"<=", 3e9, "|not null"},
        {">", std::nullopt, "no match"},
        {"<", std::nullopt, "no match"},
        {"=", 2.0, "2,|"},
        {"=", 2.4, "no match"},
        {"=", -2.4, "no match"},
        {"=", std::nullopt, "no match"},
        {"=", 3e9, "no match"},
    };
    for (const SeekBoundCase& c : cases) {
        SeekGeneratorFixture fixture(1);
        const std::string op = c.op;
        AutoPtr<ETSeekConditionGenerator> generator;
        if (op == "=") {
            ETSeekSourceList equalities;
            equalities.push_back(fixture.Source(c.value));
            generator.reset(new ETSeekConditionGenerator(fixture.m_index.get(), std::move(equalities),
                                                         DSIEXT_CONDITION_NONE));
        } else {
            const DSIExtRangeBoundType type =
                op.size() == 2 ? DSIEXT_BOUND_INCLUSIVE : DSIEXT_BOUND_EXCLUSIVE;
            const bool isLower = op[0] == '>';
            generator.reset(new ETSeekConditionGenerator(
                fixture.m_index.get(), {}, isLower ? type : DSIEXT_BOUND_UNBOUNDED,
                isLower ? fixture.Source(c.value) : nullptr, isLower ? DSIEXT_BOUND_UNBOUNDED : type,
                isLower ? nullptr : fixture.Source(c.value)));
        }
        EXPECT_EQ(SeekGeneratorFixture::Describe(*generator), c.expected)
            << "column " << c.op << " " << (c.value ? std::to_string(*c.value) : "NULL");
    }
}

TEST(ETSeekConditionGenerator, ValuesAreReadAgainOnlyAfterTheOuterRowMoves) {
    SeekGeneratorFixture fixture(2);
    Testing::ScriptedValue* equal = nullptr;
    Testing::ScriptedValue* lower = nullptr;
    Testing::ScriptedValue* upper = nullptr;
    ETSeekSourceList equalities;
    equalities.push_back(fixture.Source(7.0, &equal));
    AutoPtr<ETSeekConditionDataSource> lowerSource = fixture.Source(-3e9, &lower);
    AutoPtr<ETSeekConditionDataSource> upperSource = fixture.Source(5.0, &upper);
    std::vector<ETSeekConditionDataSource*> sources = {equalities[0].get(), lowerSource.get(),
                                                       upperSource.get()};
    ETSeekConditionGenerator generator(fixture.m_index.get(), std::move(equalities), DSIEXT_BOUND_EXCLUSIVE,
                                       std::move(lowerSource), DSIEXT_BOUND_INCLUSIVE,
                                       std::move(upperSource));
    const auto move = [&] {
        for (ETSeekConditionDataSource* source : sources) {
            source->SetInvalidated(true);
        }
    };
    EXPECT_EQ(Testing::ErrorKeyOf([&] { generator.GetGeneratedSeekCondition(); }), "InvalidOperation");
    EXPECT_EQ(generator.GetNumChildren(), 3U);
    EXPECT_EQ(generator.GetChild(0), equal);
    EXPECT_EQ(generator.GetChild(2), upper);
    EXPECT_EQ(Testing::ErrorKeyOf([&] { generator.GetChild(3); }), "InvalidArgument");

    // A lower value below the type drops the lower bound alone.
    EXPECT_EQ(SeekGeneratorFixture::Describe(generator), "7,|<=5");
    EXPECT_EQ(generator.GenerateSeekCondition(), ET_SEEK_CONDITION_UNCHANGED);
    EXPECT_EQ(equal->m_retrievals, 1);
    move();
    EXPECT_EQ(generator.GenerateSeekCondition(), ET_SEEK_CONDITION_UPDATED);

    // The next outer row brings both bounds back with the types they were built with.
    lower->Set(Testing::CellOf(1.0));
    move();
    EXPECT_EQ(SeekGeneratorFixture::Describe(generator), "7,|>1<=5");
    upper->Set(Testing::CellOf(3e9));
    lower->Set(Testing::CellOf(-3e9));
    move();
    EXPECT_EQ(SeekGeneratorFixture::Describe(generator), "7,|not null");
    upper->Set(Testing::CellOf(4.5));
    lower->Set(Testing::CellOf(0.5));
    move();
    EXPECT_EQ(SeekGeneratorFixture::Describe(generator), "7,|>0<=4");

    equal->Set(std::nullopt);
    move();
    EXPECT_EQ(generator.GenerateSeekCondition(), ET_SEEK_CONDITION_NO_MATCH);
    EXPECT_EQ(Testing::ErrorKeyOf([&] { generator.GetGeneratedSeekCondition(); }), "InvalidOperation");
    equal->Set(Testing::CellOf(8.0));
    move();
    EXPECT_EQ(SeekGeneratorFixture::Describe(generator), "8,|>0<=4");
}

TEST(ETSeekConditionGenerator, EqualityShapesAndRefusals) {
    SeekGeneratorFixture fixture(3);
    const auto twoEqualities = [&] {
        ETSeekSourceList equalities;
        equalities.push_back(fixture.Source(4.0));
        // A column under IS NULL: its segment stays the NULL key.
        equalities.push_back(nullptr);
        return equalities;
    };
    ETSeekConditionGenerator none(fixture.m_index.get(), twoEqualities(), DSIEXT_CONDITION_NONE);
    EXPECT_EQ(SeekGeneratorFixture::Describe(none), "4,NULL,|");
    EXPECT_EQ(none.GetNumChildren(), 1U);
    ETSeekConditionGenerator notNull(fixture.m_index.get(), twoEqualities(), DSIEXT_CONDITION_NOT_NULL);
    EXPECT_EQ(SeekGeneratorFixture::Describe(notNull), "4,NULL,|not null");
    ETSeekConditionGenerator onlyNulls(fixture.m_index.get(), ETSeekSourceList(1), DSIEXT_CONDITION_NONE);
    EXPECT_EQ(onlyNulls.GenerateSeekCondition(), ET_SEEK_CONDITION_UNCHANGED);

    fixture.m_index->m_acceptsCondition = [](DSIExtColumnConditionType, uint16_t position) {
        return position < 2;
    };
    const std::vector<std::function<void()>> refusals = {
        [&] { ETSeekConditionGenerator(fixture.m_index.get(), twoEqualities(), DSIEXT_CONDITION_RANGE); },
        // Not accepted on the third key column.
        [&] { ETSeekConditionGenerator(fixture.m_index.get(), twoEqualities(), DSIEXT_CONDITION_NOT_NULL); },
        [&] {
            ETSeekConditionGenerator(fixture.m_index.get(), twoEqualities(), DSIEXT_BOUND_INCLUSIVE,
                                     fixture.Source(1.0), DSIEXT_BOUND_UNBOUNDED, nullptr);
        },
        [&] {
            ETSeekConditionGenerator(fixture.m_index.get(), {}, DSIEXT_BOUND_INCLUSIVE, nullptr,
                                     DSIEXT_BOUND_UNBOUNDED, nullptr);
        },
        [&] {
            ETSeekConditionGenerator(fixture.m_index.get(), {}, DSIEXT_BOUND_UNBOUNDED, fixture.Source(1.0),
                                     DSIEXT_BOUND_INCLUSIVE, fixture.Source(2.0));
        },
    };
    for (size_t i = 0; i < refusals.size(); ++i) {
        EXPECT_EQ(Testing::ErrorKeyOf(refusals[i]), "InvalidArgument") << i;
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine::SeekGeneratorTesting
