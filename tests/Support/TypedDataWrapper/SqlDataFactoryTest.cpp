#include "Support/TypedDataWrapper/SqlDataFactory.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "ErrorExpectations.h"
#include "Support/InvalidOperationException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex::Support {
namespace {

AutoPtr<SqlTypeMetadata> Describe(int16_t in_sqlType, bool in_isUnsigned = false, int32_t in_attached = 0) {
    return SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned,
                                                                          in_attached);
}

AutoPtr<SqlTypeMetadata> DescribeVar(int16_t in_sqlType, uint64_t in_length, int32_t in_attached = 0) {
    AutoPtr<SqlTypeMetadata> metadata = Describe(in_sqlType, false, in_attached);
    metadata->SetLengthOrIntervalPrecision(in_length);
    return metadata;
}

uint64_t CapacityOf(SqlData& in_cell) {
    auto* owned = dynamic_cast<SqlVarLengthOwnedType*>(&in_cell);
    EXPECT_NE(owned, nullptr);
    return owned == nullptr ? 0 : owned->GetCapacity();
}

struct FixedCase {
    int16_t sqlType;
    bool isUnsigned;
    int tdwType;
    uint32_t length;
};

// The cell kind follows the TDW type, so signedness picks the integer width's variant.
constexpr FixedCase kFixedCases[] = {
    {SQL_BIT, false, 44, 1},
    {SQL_TINYINT, true, 51, 1},
    {SQL_TINYINT, false, 50, 1},
    {SQL_SMALLINT, false, 52, 2},
    {SQL_SMALLINT, true, 53, 2},
    {SQL_INTEGER, false, 54, 4},
    {SQL_INTEGER, true, 55, 4},
    {SQL_BIGINT, false, 56, 8},
    {SQL_BIGINT, true, 57, 8},
    {SQL_REAL, false, 58, 4},
    {SQL_FLOAT, false, 59, 8},
    {SQL_DOUBLE, false, 60, 8},
    {SQL_NUMERIC, false, 48, 38},
    {SQL_DECIMAL, false, 49, 38},
    {SQL_TYPE_DATE, false, 61, 6},
    {SQL_TYPE_TIME, false, 62, 12},
    {SQL_TYPE_TIMESTAMP, false, 63, 16},
    {SQL_GUID, false, 77, 20},
    {SQL_INTERVAL_DAY, false, 64, 8},
    {SQL_INTERVAL_YEAR, false, 75, 8},
    {SQL_INTERVAL_DAY_TO_HOUR, false, 65, 12},
    {SQL_INTERVAL_DAY_TO_MINUTE, false, 66, 16},
    {SQL_INTERVAL_DAY_TO_SECOND, false, 67, 24},
    {SQL_INTERVAL_HOUR_TO_MINUTE, false, 69, 12},
    {SQL_INTERVAL_HOUR_TO_SECOND, false, 70, 20},
    {SQL_INTERVAL_MINUTE_TO_SECOND, false, 72, 16},
    {SQL_INTERVAL_SECOND, false, 74, 12},
    {SQL_INTERVAL_YEAR_TO_MONTH, false, 76, 12},
};

TEST(SqlDataFactory, FixedKindsHaveTheirValueSizeAndIgnoreSetLength) {
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(c.tdwType);
        AutoPtr<SqlTypeMetadata> metadata = Describe(c.sqlType, c.isUnsigned);
        ASSERT_EQ(metadata->GetTDWType(), c.tdwType);
        AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
        EXPECT_EQ(cell->GetMetadata(), metadata.get());
        EXPECT_EQ(cell->GetLength(), c.length);
        EXPECT_FALSE(cell->IsNull());
        EXPECT_EQ(cell->GetFullLength(), 0u);
        cell->SetLength(1000);
        EXPECT_EQ(cell->GetLength(), c.length);
        // The value is embedded in the cell, right behind its bookkeeping.
        const auto* begin = reinterpret_cast<const char*>(cell.get());
        const auto* buffer = static_cast<const char*>(cell->GetBuffer());
        EXPECT_GT(buffer, begin);
        EXPECT_LE(buffer + c.length, begin + 64 + c.length);
    }
}

TEST(SqlDataFactory, FixedValuesStartAtTheirDefaults) {
    AutoPtr<SqlTypeMetadata> integer = Describe(SQL_INTEGER);
    AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(integer.get());
    EXPECT_EQ(*static_cast<int32_t*>(cell->GetBuffer()), 0);

    AutoPtr<SqlTypeMetadata> numeric = Describe(SQL_NUMERIC);
    AutoPtr<SqlData> exact = SqlDataFactory::GetInstance().CreateNewSqlData(numeric.get());
    const auto* value = static_cast<TDWExactNumericType*>(exact->GetBuffer());
    EXPECT_EQ(value->Status, 0);
    EXPECT_EQ(value->GetSign(), 2);

    AutoPtr<SqlTypeMetadata> dateType = Describe(SQL_TYPE_DATE);
    AutoPtr<SqlData> date = SqlDataFactory::GetInstance().CreateNewSqlData(dateType.get());
    EXPECT_EQ(*static_cast<TDWDate*>(date->GetBuffer()), TDWDate(1900, 1, 1));
    EXPECT_FALSE(date->IsNull());

    AutoPtr<SqlTypeMetadata> guidType = Describe(SQL_GUID);
    AutoPtr<SqlData> guid = SqlDataFactory::GetInstance().CreateNewSqlData(guidType.get());
    const auto* guidValue = static_cast<TDWGuid*>(guid->GetBuffer());
    EXPECT_FALSE(guidValue->HasValue);
    EXPECT_EQ(guidValue->Data1, 0u);
    EXPECT_EQ(guidValue->Data4[7], 0);

    AutoPtr<SqlTypeMetadata> interval = Describe(SQL_INTERVAL_MONTH);
    AutoPtr<SqlData> single = SqlDataFactory::GetInstance().CreateNewSqlData(interval.get());
    const auto* months = static_cast<TDWSingleFieldInterval*>(single->GetBuffer());
    EXPECT_EQ(months->Value, 0u);
    EXPECT_FALSE(months->IsNegative);
}

TEST(SqlDataFactory, TypesThatAreNotSqlTypesAreRefused) {
    AutoPtr<SqlTypeMetadata> metadata = Describe(SQL_INTEGER);
    for (int type : {17, 0, 36, 37, 78, 200, -5}) {
        SCOPED_TRACE(type);
        metadata->SetTDWType(static_cast<TDWType>(type));
        ExpectThrows<SupportException>(
            [&] { SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get()); }, "SQLTDWTypeNotSupported",
            {std::to_string(type)});
    }
}

TEST(SqlDataFactory, CustomHookAnswersFirst) {
    struct CustomFactory : SqlDataFactory {
        AutoPtr<SqlData> CreateCustomSqlData(SqlTypeMetadata* in_metadata) override {
            if (in_metadata->GetTDWType() != TDW_SQL_SINTEGER) {
                return nullptr;
            }
            return AutoPtr<SqlData>(new SqlFixedLengthType<int64_t>(in_metadata));
        }
    };
    CustomFactory factory;
    AutoPtr<SqlTypeMetadata> integer = Describe(SQL_INTEGER);
    EXPECT_EQ(factory.CreateNewSqlData(integer.get())->GetLength(), 8u);
    AutoPtr<SqlTypeMetadata> small = Describe(SQL_SMALLINT);
    EXPECT_EQ(factory.CreateNewSqlData(small.get())->GetLength(), 2u);
}

TEST(SqlVarLengthOwnedType, StartsWithAtMost256BytesWhateverTheDeclaredLength) {
    struct Case {
        int16_t sqlType;
        uint64_t declared;
        uint64_t capacity;
    };
    for (const Case& c : {Case{SQL_VARCHAR, 10, 10}, Case{SQL_VARCHAR, 0, 0}, Case{SQL_CHAR, 256, 256},
                          Case{SQL_LONGVARBINARY, 1000000, 256}, Case{SQL_WLONGVARCHAR, 2147483647, 256}}) {
        SCOPED_TRACE(c.declared);
        AutoPtr<SqlTypeMetadata> metadata = DescribeVar(c.sqlType, c.declared);
        AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
        EXPECT_EQ(CapacityOf(*cell), c.capacity);
        EXPECT_EQ(cell->GetLength(), 0u);
    }
}

TEST(SqlVarLengthOwnedType, GrowsByDoublingBelow64KiBAndExactlyAbove) {
    struct Step {
        uint32_t length;
        uint64_t capacity;
    };
    struct Case {
        uint64_t declared;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {10, {{10, 10}, {11, 20}, {5, 20}}},
        {0, {{0, 0}, {1, 1}, {3, 4}}},
        {1000, {{65536, 65536}}},
        {1000, {{65535, 65536}}},
        {1000, {{40000, 65536}}},
        {1000, {{70000, 70000}, {70001, 70001}, {300, 70001}}},
    };
    for (const Case& c : cases) {
        AutoPtr<SqlTypeMetadata> metadata = DescribeVar(SQL_VARCHAR, c.declared);
        AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::to_string(c.declared) + " -> " + std::to_string(step.length));
            cell->SetLength(step.length);
            EXPECT_EQ(cell->GetLength(), step.length);
            EXPECT_EQ(CapacityOf(*cell), step.capacity);
            // The whole new length must be writable (ASan checks the buffer's bounds).
            if (step.length > 0) {
                std::memset(cell->GetBuffer(), 'x', step.length);
            }
        }
    }
}

TEST(SqlVarLengthOwnedType, KeepsItsBufferWhileTheLengthFits) {
    AutoPtr<SqlTypeMetadata> metadata = DescribeVar(SQL_VARBINARY, 100);
    AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    void* buffer = cell->GetBuffer();
    cell->SetLength(100);
    cell->SetLength(1);
    EXPECT_EQ(cell->GetBuffer(), buffer);
}

TEST(SqlVarLengthAttachedType, UsesTheCallersBufferAndRefusesToResize) {
    AutoPtr<SqlTypeMetadata> metadata = DescribeVar(SQL_LONGVARBINARY, 1000000, 1);
    AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    EXPECT_EQ(cell->GetBuffer(), nullptr);
    char bytes[42] = {};
    cell->AttachBuffer(bytes, 42);
    EXPECT_EQ(cell->GetBuffer(), bytes);
    EXPECT_EQ(cell->GetLength(), 42u);
    try {
        cell->SetLength(10);
        ADD_FAILURE() << "SetLength on an attached cell";
    } catch (const InvalidOperationException& e) {
        ExpectErrorPrefix(e, "InvalidOperation", {"SetLength", "TypedDataWrapper\\SqlVarLengthAttachedType"});
        EXPECT_EQ(e.GetMessageParams().size(), 3u);
    }
    EXPECT_EQ(cell->GetLength(), 42u);
    EXPECT_EQ(cell->GetBuffer(), bytes);
}

// A retriever writing a fixed value asks the cell for its buffer once per cell; were the question
// dispatched, a cell read would cost a second indirect call beside the retriever's own. A derived kind
// that answers differently must therefore not be asked when the cell is reached through its base.
class SqlDataUndispatchedProbe : public SqlFixedLengthType<int32_t> {
public:
    using SqlFixedLengthType<int32_t>::SqlFixedLengthType;
    void* GetBuffer() { return &m_elsewhere; }

private:
    int32_t m_elsewhere = 0;
};

TEST(SqlData, TheBufferIsReadWithoutADispatch) {
    AutoPtr<SqlTypeMetadata> integer = Describe(SQL_INTEGER);
    SqlDataUndispatchedProbe probe(integer.get());
    SqlData& cell = probe;
    EXPECT_EQ(cell.GetBuffer(), &probe.GetValue());
}

TEST(SqlData, KindsWithoutAnAttachableBufferRefuseAttachAndAssignment) {
    AutoPtr<SqlTypeMetadata> integer = Describe(SQL_INTEGER);
    AutoPtr<SqlData> fixed = SqlDataFactory::GetInstance().CreateNewSqlData(integer.get());
    AutoPtr<SqlTypeMetadata> varchar = DescribeVar(SQL_VARCHAR, 10);
    AutoPtr<SqlData> owned = SqlDataFactory::GetInstance().CreateNewSqlData(varchar.get());
    char bytes[4] = {};

    struct Case {
        const char* name;
        std::function<void()> action;
        const char* operation;
        const char* file;
    };
    const Case cases[] = {
        {"fixed attach", [&] { fixed->AttachBuffer(bytes, 4); }, "AttachBuffer", "TypedDataWrapper\\SqlData"},
        {"owned attach", [&] { owned->AttachBuffer(bytes, 4); }, "AttachBuffer",
         "TypedDataWrapper\\SqlVarLengthOwnedType"},
        {"assignment", [&] { *fixed = *owned; }, "operator=", "TypedDataWrapper\\SqlData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.action();
            ADD_FAILURE() << "no exception";
        } catch (const InvalidOperationException& e) {
            ExpectErrorPrefix(e, "InvalidOperation", {c.operation, c.file});
            ASSERT_EQ(e.GetMessageParams().size(), 3u);
            EXPECT_GT(std::stoi(Narrow(e.GetMessageParams()[2])), 0);
        }
    }
    EXPECT_EQ(owned->GetLength(), 0u);
}

}  // namespace
}  // namespace Orvex::Support
