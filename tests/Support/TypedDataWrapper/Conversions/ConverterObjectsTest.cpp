// How converter objects are made, handed out, used and destroyed, and what an operation that a class
// does not support does.
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../ErrorExpectations.h"
#include "ConversionTestSupport.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToMultiFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex::Support {
namespace {

constexpr char kConverterObjectsModule[] = "TypedDataWrapper\\Conversions\\CharToIntervalCvt";

// A class whose SQL-to-C direction works and whose other two do not, like a converter into a C
// interval structure, which no SQL value holds.
constexpr int64_t kUntouchedLength = 777;
int32_t g_unsupportedLine = 0;

class OneWayCvt final : public FramedSqlToCConverter<OneWayCvt>,
                        public ISqlToSqlConverter,
                        public ICToSqlConverter {
public:
    // Each base names its own Convert; all three stay callable on the converter.
    using FramedSqlToCConverter<OneWayCvt>::Convert;
    AutoPtr<ConversionResult> ConvertValue(SqlData&, SqlCData& io_target) {
        io_target.SetConvertedLength(1);
        return nullptr;
    }

    AutoPtr<ConversionResult> Convert(SqlData&, SqlData&) override {
        ThrowUnsupportedConvert(kConverterObjectsModule, g_unsupportedLine = __LINE__);
    }

    AutoPtr<ConversionResult> Convert(SqlCData&, SqlData&) override {
        ThrowUnsupportedConvert(kConverterObjectsModule, g_unsupportedLine = __LINE__);
    }
};

TEST(ConverterObjects, UnsupportedOperationThrowsInvalidOperationAndLeavesTargetAlone) {
    OneWayCvt converter;
    TestCell source = MakeCell(SQL_VARCHAR, 10);
    StoreBytes(*source.data, "1 02");
    TestCell target = MakeCell(SQL_VARCHAR, 10);
    StoreBytes(*target.data, "keep");
    target.data->SetNull(true);
    TestBuffer parameter(SQL_C_CHAR, 4);

    ISqlToSqlConverter& sqlToSql = converter;
    ICToSqlConverter& cToSql = converter;
    const std::function<void()> calls[] = {
        [&] { sqlToSql.Convert(*source.data, *target.data); },
        [&] { cToSql.Convert(parameter.value, *target.data); },
    };
    int32_t previousLine = 0;
    for (const std::function<void()>& call : calls) {
        g_unsupportedLine = 0;
        try {
            call();
            ADD_FAILURE() << "expected InvalidOperation";
        } catch (const InvalidOperationException& e) {
            ExpectError(e, "InvalidOperation",
                        {"Convert", kConverterObjectsModule, std::to_string(g_unsupportedLine)});
            EXPECT_EQ(e.GetDiagState(), DiagState(63));
            EXPECT_EQ(e.GetSourceComponentId(), SUPPORT_COMPONENT_ID);
        }
        EXPECT_NE(g_unsupportedLine, previousLine);
        previousLine = g_unsupportedLine;
    }
    EXPECT_TRUE(target.data->IsNull());
    EXPECT_EQ(ReadBytes(*target.data), "keep");

    // The converter stays usable through the interface that works.
    TestBuffer buffer(SQL_C_CHAR, 4);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 1);
}

TEST(ConverterObjects, NumberToMultiFieldIntervalRefusesEveryValueWithoutTouchingTheTarget) {
    NumToMultiFieldIntervalCvt converter;
    TestCell number = MakeCell(SQL_INTEGER);
    TestCell interval = MakeCell(SQL_INTERVAL_DAY_TO_SECOND);
    TestBuffer cInterval(SQL_C_INTERVAL_HOUR_TO_MINUTE, 0);
    TestBuffer cNumber(SQL_C_SLONG, 0);

    for (bool sourceIsNull : {false, true}) {
        SCOPED_TRACE(sourceIsNull);
        number.data->SetNull(sourceIsNull);
        cNumber.value.SetNull(sourceIsNull);
        cInterval.value.SetConvertedLength(kUntouchedLength);
        const std::string before(static_cast<const char*>(interval.data->GetBuffer()),
                                 interval.data->GetLength());

        AutoPtr<ConversionResult> results[] = {
            static_cast<ISqlToCConverter&>(converter).Convert(*number.data, cInterval.value),
            static_cast<ISqlToSqlConverter&>(converter).Convert(*number.data, *interval.data),
            static_cast<ICToSqlConverter&>(converter).Convert(cNumber.value, *interval.data),
        };
        for (const AutoPtr<ConversionResult>& result : results) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->GetResultCode(), CONV_INTERVAL_FIELD_OVERFLOW);
            EXPECT_EQ(Narrow(result->GetMessageKey()), "IntervalFieldOverflow");
            EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
        }
        EXPECT_FALSE(cInterval.value.IsNull());
        EXPECT_FALSE(interval.data->IsNull());
        EXPECT_EQ(cInterval.value.GetConvertedLength(), kUntouchedLength);
        EXPECT_TRUE(cInterval.GuardIntact(0));
        EXPECT_EQ(
            std::string(static_cast<const char*>(interval.data->GetBuffer()), interval.data->GetLength()),
            before);
    }
}

// A factory whose tables hold the same class in a cell of each direction.
class CopyOnlyFactory : public SqlConverterFactory {
public:
    CopyOnlyFactory() {
        SetSqlToCCreator(TDW_SQL_BINARY, TDW_SQL_C_BINARY, &MakeSqlToCConverter<TestCopyCvt>);
        SetSqlToSqlCreator(TDW_SQL_BINARY, TDW_SQL_VARBINARY, &MakeSqlToSqlConverter<TestCopyCvt>);
        SetCToSqlCreator(TDW_SQL_C_BINARY, TDW_SQL_BINARY, &MakeCToSqlConverter<TestCopyCvt>);
    }
};

// Each table hands the one class out as its own interface; each object converts through it and is
// freed whole when deleted through it (the leak checker watches the rest).
TEST(ConverterObjects, OneClassServesEveryTableThroughItsOwnInterface) {
    CopyOnlyFactory factory;
    TestCell binary = MakeCell(SQL_BINARY, 4);
    StoreBytes(*binary.data, "\x01\x02\x03");
    TestCell varbinary = MakeCell(SQL_VARBINARY, 4);
    TestBuffer buffer(SQL_C_BINARY, 8);

    AutoPtr<ISqlToCConverter> toC =
        factory.CreateSqlToCConverter(*binary.data, buffer.value.GetMetadata(), nullptr);
    AutoPtr<ISqlToSqlConverter> toSql =
        factory.CreateSqlToSqlConverter(*binary.data, *varbinary.data, nullptr);
    AutoPtr<ICToSqlConverter> fromC =
        factory.CreateCToSqlConverter(buffer.value.GetMetadata(), *binary.data, nullptr);
    ASSERT_NE(toC, nullptr);
    ASSERT_NE(toSql, nullptr);
    ASSERT_NE(fromC, nullptr);
    EXPECT_NE(dynamic_cast<TestCopyCvt*>(toC.get()), nullptr);
    EXPECT_NE(dynamic_cast<TestCopyCvt*>(toSql.get()), nullptr);
    EXPECT_NE(dynamic_cast<TestCopyCvt*>(fromC.get()), nullptr);

    EXPECT_EQ(toC->Convert(*binary.data, buffer.value), nullptr);
    EXPECT_EQ(buffer.Kept(3), "\x01\x02\x03");
    EXPECT_EQ(toSql->Convert(*binary.data, *varbinary.data), nullptr);
    EXPECT_EQ(ReadBytes(*varbinary.data), "\x01\x02\x03");
    buffer.value.SetLength(2);
    binary.data->SetLength(4);
    EXPECT_EQ(fromC->Convert(buffer.value, *binary.data), nullptr);
    EXPECT_EQ(ReadBytes(*binary.data), "\x01\x02");
}

TEST(ConverterObjects, ConvertersForOneCellAreIndependent) {
    CopyOnlyFactory factory;
    TestCell binary = MakeCell(SQL_BINARY, 4);
    StoreBytes(*binary.data, "ab");
    TestBuffer buffer(SQL_C_BINARY, 8);
    AutoPtr<ISqlToCConverter> first =
        factory.CreateSqlToCConverter(*binary.data, buffer.value.GetMetadata(), nullptr);
    AutoPtr<ISqlToCConverter> second =
        factory.CreateSqlToCConverter(*binary.data, buffer.value.GetMetadata(), nullptr);
    EXPECT_NE(first.get(), second.get());
    first.reset();
    EXPECT_EQ(second->Convert(*binary.data, buffer.value), nullptr);
    EXPECT_EQ(buffer.Kept(2), "ab");
}

}  // namespace
}  // namespace Orvex::Support
