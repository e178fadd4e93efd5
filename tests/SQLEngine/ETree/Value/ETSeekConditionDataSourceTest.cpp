#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"

namespace Orvex::SQLEngine::SeekSourceTesting {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;

class SeekSourceWarnings : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState, int32_t, const Support::orvex_wstring&, int64_t, int32_t) override {
        ++m_warnings;
    }
    int m_warnings = 0;
};

AutoPtr<Support::SqlTypeMetadata> SeekSourceType(int16_t sqlType) {
    return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0);
}

std::string SeekSourceBytes(const DSIExtKeySegment& segment) {
    if (segment.m_data == nullptr) {
        return "NULL";
    }
    return std::string(static_cast<const char*>(segment.m_data), static_cast<size_t>(segment.m_length));
}

struct SeekSourceFixture {
    explicit SeekSourceFixture(int16_t valueType, int16_t columnType, Testing::ScriptedCell cell)
        : m_value(new Testing::ScriptedValue(std::move(cell))),
          m_valueColumn(DSI::Testing::MakeColumn(valueType, u"v", 20)),
          m_columnType(SeekSourceType(columnType)) {}

    ETConvertingSeekConditionDataSource Converting(bool nullAsEmpty = false) {
        return ETConvertingSeekConditionDataSource(SharedPtr<ETValueExpr>(m_value), m_valueColumn.get(),
                                                   m_columnType.get(), &m_warnings, nullAsEmpty);
    }

    Testing::ScriptedValue* m_value;
    AutoPtr<DSI::DSIResultSetColumn> m_valueColumn;
    AutoPtr<Support::SqlTypeMetadata> m_columnType;
    SeekSourceWarnings m_warnings;
};

TEST(ETSeekConditionDataSource, ConvertedValuesReportHowTheyMoved) {
    struct SeekSourceCase {
        double value;
        ETSeekValueStatus status;
        int32_t sought;
    };
    const SeekSourceCase cases[] = {
        {2.0, ET_SEEK_VALUE_EXACT, 2},    {2.4, ET_SEEK_VALUE_SMALLER, 2},  {2.6, ET_SEEK_VALUE_SMALLER, 2},
        {-2.4, ET_SEEK_VALUE_LARGER, -2}, {-2.6, ET_SEEK_VALUE_LARGER, -2}, {3e9, ET_SEEK_VALUE_ABOVE, 0},
        {-3e9, ET_SEEK_VALUE_BELOW, 0},
    };
    for (const SeekSourceCase& c : cases) {
        SeekSourceFixture fixture(SQL_DOUBLE, SQL_INTEGER, Testing::CellOf(c.value));
        ETConvertingSeekConditionDataSource source = fixture.Converting();
        ETSeekValueStatus status = ET_SEEK_VALUE_EXACT;
        EXPECT_TRUE(source.UpdateData(status));
        EXPECT_EQ(status, c.status) << c.value;
        if (c.status == ET_SEEK_VALUE_ABOVE || c.status == ET_SEEK_VALUE_BELOW) {
            EXPECT_EQ(Testing::ErrorKeyOf([&] { source.GetData(); }), "InvalidOperation") << c.value;
            continue;
        }
        int32_t sought = 0;
        ASSERT_EQ(source.GetData().m_length, 4) << c.value;
        std::memcpy(&sought, source.GetData().m_data, sizeof(sought));
        EXPECT_EQ(sought, c.sought) << c.value;
    }
}

TEST(ETSeekConditionDataSource, ValuesAreEvaluatedAgainOnlyAfterAnInvalidation) {
    SeekSourceFixture fixture(SQL_DOUBLE, SQL_INTEGER, Testing::CellOf(2.4));
    ETConvertingSeekConditionDataSource source = fixture.Converting();
    ETSeekValueStatus status = ET_SEEK_VALUE_EXACT;
    EXPECT_TRUE(source.UpdateData(status));
    fixture.m_value->Set(Testing::CellOf(7.0));
    EXPECT_FALSE(source.UpdateData(status));
    EXPECT_EQ(status, ET_SEEK_VALUE_SMALLER);
    EXPECT_EQ(fixture.m_value->m_retrievals, 1);

    source.SetInvalidated(true);
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ(status, ET_SEEK_VALUE_EXACT);
    fixture.m_value->Set(std::nullopt);
    source.SetInvalidated(true);
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ(SeekSourceBytes(source.GetData()), "NULL");
}

TEST(ETSeekConditionDataSource, CharacterValuesLoseOneTerminatorAndNullMayBeEmpty) {
    struct SeekTextCase {
        bool converting;
        bool nullAsEmpty;
        Testing::ScriptedCell cell;
        std::string sought;
        bool isNull;
    };
    const SeekTextCase cases[] = {
        {false, false, std::string("ab\0", 3), "ab", false},
        {false, false, std::string("ab\0\0", 4), std::string("ab\0", 3), false},
        {true, false, std::string("ab\0", 3), "ab", false},
        {false, false, std::nullopt, "", true},
        {false, true, std::nullopt, "", false},
        {true, true, std::nullopt, "", false},
    };
    for (const SeekTextCase& c : cases) {
        SeekSourceFixture fixture(SQL_VARCHAR, SQL_VARCHAR, c.cell);
        AutoPtr<ETSeekConditionDataSource> source;
        if (c.converting) {
            source.reset(new ETConvertingSeekConditionDataSource(
                SharedPtr<ETValueExpr>(fixture.m_value), fixture.m_valueColumn.get(),
                fixture.m_columnType.get(), &fixture.m_warnings, c.nullAsEmpty));
        } else {
            source.reset(new ETConversionlessSeekConditionDataSource(SharedPtr<ETValueExpr>(fixture.m_value),
                                                                     fixture.m_valueColumn->GetMetadata(),
                                                                     c.nullAsEmpty));
        }
        ETSeekValueStatus status = ET_SEEK_VALUE_BELOW;
        EXPECT_TRUE(source->UpdateData(status));
        EXPECT_EQ(status, ET_SEEK_VALUE_EXACT);
        EXPECT_EQ(source->GetData().m_data == nullptr, c.isNull);
        if (!c.isNull) {
            EXPECT_EQ(SeekSourceBytes(source->GetData()), c.sought);
        }
    }

    // The null-as-empty rule belongs to character values only.
    SeekSourceFixture number(SQL_INTEGER, SQL_INTEGER, std::nullopt);
    ETConversionlessSeekConditionDataSource source(SharedPtr<ETValueExpr>(number.m_value),
                                                   number.m_valueColumn->GetMetadata(), true);
    ETSeekValueStatus status = ET_SEEK_VALUE_EXACT;
    source.UpdateData(status);
    EXPECT_EQ(source.GetData().m_data, nullptr);
}

TEST(ETSeekConditionDataSource, Refusals) {
    SeekSourceFixture fixture(SQL_INTEGER, SQL_CHAR, Testing::CellOf(int32_t{1}));
    AutoPtr<Support::SqlTypeMetadata> attached = SeekSourceType(SQL_VARCHAR);
    attached->SetAttachedBuffer(1);
    // Held here, so that the refused constructions only drop references of their own.
    SharedPtr<ETValueExpr> value(fixture.m_value);
    const std::vector<std::pair<std::string, std::function<void()>>> refusals = {
        {"InvalidArgument",
         [&] { ETConversionlessSeekConditionDataSource(nullptr, fixture.m_columnType.get(), false); }},
        {"InvalidArgument", [&] { ETConversionlessSeekConditionDataSource(value, nullptr, false); }},
        {"InvalidOperation", [&] { ETConversionlessSeekConditionDataSource(value, attached.get(), false); }},
        // A number has no single text to seek in a character column.
        {"InvalidArgument",
         [&] {
             ETConvertingSeekConditionDataSource(value, fixture.m_valueColumn.get(),
                                                 fixture.m_columnType.get(), &fixture.m_warnings, false);
         }},
        {"InvalidArgument",
         [&] {
             ETConvertingSeekConditionDataSource(value, fixture.m_valueColumn.get(),
                                                 fixture.m_valueColumn->GetMetadata(), nullptr, false);
         }},
    };
    for (const auto& [key, action] : refusals) {
        EXPECT_EQ(Testing::ErrorKeyOf(action), key);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine::SeekSourceTesting
