#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/ETree/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/ETComparisonT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ComparisonType;
using Testing::ScriptedCell;

Support::TDWSingleFieldInterval FactoryTestDays(uint32_t days, bool isNegative) {
    Support::TDWSingleFieldInterval interval;
    interval.Value = days;
    interval.IsNegative = isNegative;
    return interval;
}

Support::TDWGuid FactoryTestGuid(uint32_t data1, uint8_t lastByte) {
    const uint8_t data4[8] = {1, 2, 3, 4, 5, 6, 7, lastByte};
    return Support::TDWGuid(data1, 2, 3, data4);
}

struct TypedComparisonCase {
    const char* name;
    int16_t sqlType;
    bool isUnsigned;
    ScriptedCell left;
    ScriptedCell right;
    const char* answers;  // EQ NE GT GE LT LE
    const std::type_info& eqClass;
};

template <class T>
const std::type_info& FactoryTestEqClassOf() {
    return typeid(ETComparisonT<ETEQFunctorT<T>>);
}

class ETComparisonFactoryTable : public Testing::ComparisonFactoryFixture {};

TEST_F(ETComparisonFactoryTable, EachTypeAndSignednessComparesInItsCell) {
    using namespace Support;
    const TypedComparisonCase cases[] = {
        {"TinyIntSigned", -6, false, CellOf<int8_t>(-1), CellOf<int8_t>(1), "FTFFTT",
         FactoryTestEqClassOf<int8_t>()},
        {"TinyIntUnsigned", -6, true, CellOf<uint8_t>(255), CellOf<uint8_t>(1), "FTTTFF",
         FactoryTestEqClassOf<uint8_t>()},
        {"BitIgnoresTheFlag", -7, false, CellOf<uint8_t>(200), CellOf<uint8_t>(100), "FTTTFF",
         FactoryTestEqClassOf<uint8_t>()},
        {"SmallIntSigned", 5, false, CellOf<int16_t>(-56), CellOf<int16_t>(100), "FTFFTT",
         FactoryTestEqClassOf<int16_t>()},
        {"SmallIntUnsigned", 5, true, CellOf<uint16_t>(65535), CellOf<uint16_t>(1), "FTTTFF",
         FactoryTestEqClassOf<uint16_t>()},
        {"IntegerEqual", 4, false, CellOf<int32_t>(7), CellOf<int32_t>(7), "TFFTFT",
         FactoryTestEqClassOf<int32_t>()},
        {"IntegerUnsigned", 4, true, CellOf<uint32_t>(4000000000u), CellOf<uint32_t>(1), "FTTTFF",
         FactoryTestEqClassOf<uint32_t>()},
        {"BigIntSigned", -5, false, CellOf<int64_t>(INT64_MIN), CellOf<int64_t>(INT64_MAX), "FTFFTT",
         FactoryTestEqClassOf<int64_t>()},
        {"BigIntUnsigned", -5, true, CellOf<uint64_t>(uint64_t{1} << 63), CellOf<uint64_t>(1), "FTTTFF",
         FactoryTestEqClassOf<uint64_t>()},
        {"Float", 6, false, CellOf<double>(1.5), CellOf<double>(2.5), "FTFFTT",
         FactoryTestEqClassOf<double>()},
        {"Double", 8, false, CellOf<double>(2.5), CellOf<double>(1.5), "FTTTFF",
         FactoryTestEqClassOf<double>()},
        {"Real", 7, false, CellOf<float>(1.5f), CellOf<float>(1.5f), "TFFTFT", FactoryTestEqClassOf<float>()},
        {"DecimalByValueNotDigits", 3, false, CellOf(TDWExactNumericType("12.50", true)),
         CellOf(TDWExactNumericType("12.5", true)), "TFFTFT", FactoryTestEqClassOf<TDWExactNumericType>()},
        {"Numeric", 2, false, CellOf(TDWExactNumericType("-3", true)), CellOf(TDWExactNumericType("2", true)),
         "FTFFTT", FactoryTestEqClassOf<TDWExactNumericType>()},
        {"DateNegativeYear", 91, false, CellOf(TDWDate(-5, 1, 1)), CellOf(TDWDate(3, 1, 1)), "FTFFTT",
         FactoryTestEqClassOf<TDWDate>()},
        {"DateOdbc2", 9, false, CellOf(TDWDate(2020, 2, 29)), CellOf(TDWDate(2020, 2, 28)), "FTTTFF",
         FactoryTestEqClassOf<TDWDate>()},
        {"Time", 92, false, CellOf(TDWTime(10, 0, 0, 0)), CellOf(TDWTime(9, 59, 59, 999)), "FTTTFF",
         FactoryTestEqClassOf<TDWTime>()},
        {"TimeOdbc2", 10, false, CellOf(TDWTime(1, 2, 3, 4)), CellOf(TDWTime(1, 2, 3, 4)), "TFFTFT",
         FactoryTestEqClassOf<TDWTime>()},
        {"TimestampFraction", 93, false, CellOf(TDWTimestamp(2020, 1, 1, 0, 0, 0, 1)),
         CellOf(TDWTimestamp(2020, 1, 1, 0, 0, 0, 2)), "FTFFTT", FactoryTestEqClassOf<TDWTimestamp>()},
        {"TimestampOdbc2", 11, false, CellOf(TDWTimestamp(2021, 1, 1, 0, 0, 0, 0)),
         CellOf(TDWTimestamp(2020, 12, 31, 23, 59, 59, 0)), "FTTTFF", FactoryTestEqClassOf<TDWTimestamp>()},
        {"NegativeDaysOrderReversed", 103, false, CellOf(FactoryTestDays(3, true)),
         CellOf(FactoryTestDays(2, true)), "FTFFTT", FactoryTestEqClassOf<TDWSingleFieldInterval>()},
        {"NegativeZeroIsZero", 101, false, CellOf(FactoryTestDays(0, true)),
         CellOf(FactoryTestDays(0, false)), "TFFTFT", FactoryTestEqClassOf<TDWSingleFieldInterval>()},
        {"IntervalSecondOwnCell", 106, false, CellOf(TDWSecondInterval(5, 1, false)),
         CellOf(TDWSecondInterval(5, 0, false)), "FTTTFF", FactoryTestEqClassOf<TDWSecondInterval>()},
        {"IntervalYearToMonth", 107, false, CellOf(TDWYearMonthInterval(1, 11, false)),
         CellOf(TDWYearMonthInterval(2, 0, false)), "FTFFTT", FactoryTestEqClassOf<TDWYearMonthInterval>()},
        {"IntervalDayToSecond", 110, false, CellOf(TDWDaySecondInterval(1, 2, 3, 4, 5, false)),
         CellOf(TDWDaySecondInterval(1, 2, 3, 4, 5, false)), "TFFTFT",
         FactoryTestEqClassOf<TDWDaySecondInterval>()},
        {"Guid", -11, false, CellOf(FactoryTestGuid(1, 9)), CellOf(FactoryTestGuid(1, 200)), "FTFFTT",
         FactoryTestEqClassOf<TDWGuid>()},
    };
    for (const TypedComparisonCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(c.sqlType, c.isUnsigned);
        EXPECT_EQ(Answers(type.get(), c.left, c.right), c.answers);
        AutoPtr<ETComparison> eq = Make(0, type.get(), c.left, c.right);
        const ETComparison& eqNode = *eq;
        EXPECT_EQ(typeid(eqNode), c.eqClass);
    }
}

TEST_F(ETComparisonFactoryTable, OperatorCodesMapInOrderWithoutMirroring) {
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(-6, false);
    const std::type_info* classes[] = {
        &typeid(ETComparisonT<ETEQFunctorT<int8_t>>), &typeid(ETComparisonT<ETNEFunctorT<int8_t>>),
        &typeid(ETComparisonT<ETGTFunctorT<int8_t>>), &typeid(ETComparisonT<ETGEFunctorT<int8_t>>),
        &typeid(ETComparisonT<ETLTFunctorT<int8_t>>), &typeid(ETComparisonT<ETLEFunctorT<int8_t>>)};
    for (int32_t code = 0; code < 6; ++code) {
        AutoPtr<ETComparison> node = Make(code, type.get(), CellOf<int8_t>(1), CellOf<int8_t>(2));
        const ETComparison& built = *node;
        EXPECT_EQ(typeid(built), *classes[code]);
        EXPECT_EQ(node->GetChild(0), m_left.Get());
        EXPECT_EQ(node->GetChild(1), m_right.Get());
    }
}

// Float and double compare exactly as IEEE orders them, -0.0 equal to 0.0, with NaN equal to NaN and
// above every number as the sort places it: one unit apart is never equal, and no pair is both > and <=.
TEST_F(ETComparisonFactoryTable, FloatingOperatorsCompareExactlyInTheSortOrder) {
    const double e52 = std::ldexp(1.0, -52);
    const double inf = std::numeric_limits<double>::infinity();
    const double quietNaN = std::numeric_limits<double>::quiet_NaN();
    const double otherNaN = -std::nan("7");
    struct FloatingCase {
        const char* name;
        ScriptedCell left;
        ScriptedCell right;
        const char* answers;
    };
    const FloatingCase doubles[] = {
        {"OneUnitAbove", CellOf(1.0), CellOf(1.0 + e52), "FTFFTT"},
        {"OneUnitBelow", CellOf(1.0 + e52), CellOf(1.0), "FTTTFF"},
        {"NegativeOneUnit", CellOf(-1.0 + e52), CellOf(-1.0), "FTTTFF"},
        {"LargeOneUnitApart", CellOf(std::ldexp(1.0, 60) + 256), CellOf(std::ldexp(1.0, 60)), "FTTTFF"},
        {"TinyApart", CellOf(std::ldexp(1.0, -59)), CellOf(std::ldexp(1.0, -60)), "FTTTFF"},
        {"Equal", CellOf(2.5), CellOf(2.5), "TFFTFT"},
        {"SignedZeros", CellOf(0.0), CellOf(-0.0), "TFFTFT"},
        {"SignedZerosReversed", CellOf(-0.0), CellOf(0.0), "TFFTFT"},
        {"NaNsEqual", CellOf(quietNaN), CellOf(otherNaN), "TFFTFT"},
        {"NaNAboveNumber", CellOf(quietNaN), CellOf(1.0), "FTTTFF"},
        {"NumberBelowNaN", CellOf(1.0), CellOf(quietNaN), "FTFFTT"},
        {"NaNAboveInfinity", CellOf(quietNaN), CellOf(inf), "FTTTFF"},
        {"Infinities", CellOf(inf), CellOf(inf), "TFFTFT"},
        {"OppositeInfinities", CellOf(-inf), CellOf(inf), "FTFFTT"},
        {"LargestBelowInfinity", CellOf(std::numeric_limits<double>::max()), CellOf(inf), "FTFFTT"},
    };
    AutoPtr<Support::SqlTypeMetadata> doubleType = ComparisonType(8);
    for (const FloatingCase& c : doubles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Answers(doubleType.get(), c.left, c.right), c.answers);
    }
    const float e23 = std::ldexp(1.0f, -23);
    const FloatingCase floats[] = {
        {"OneUnitAbove", CellOf(1.0f), CellOf(1.0f + e23), "FTFFTT"},
        {"LargeOneUnitApart", CellOf(std::ldexp(1.0f, 30) + 128), CellOf(std::ldexp(1.0f, 30)), "FTTTFF"},
        {"SignedZeros", CellOf(-0.0f), CellOf(0.0f), "TFFTFT"},
        {"NaNsEqual", CellOf(std::numeric_limits<float>::quiet_NaN()), CellOf(-std::nanf("3")), "TFFTFT"},
        {"NaNAboveNumber", CellOf(std::numeric_limits<float>::quiet_NaN()), CellOf(1.0f), "FTTTFF"},
    };
    AutoPtr<Support::SqlTypeMetadata> realType = ComparisonType(7);
    for (const FloatingCase& c : floats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Answers(realType.get(), c.left, c.right), c.answers);
    }
}

TEST_F(ETComparisonFactoryTable, NullOnEitherSideIsUnknownAndANullLeftSparesTheRight) {
    struct NullCase {
        const char* name;
        int16_t sqlType;
        ScriptedCell value;
    };
    const NullCase cases[] = {
        {"Integer", 4, CellOf<int32_t>(1)},
        {"Double", 8, CellOf(1.0)},
        {"Decimal", 3, CellOf(Support::TDWExactNumericType("1", true))},
        {"Date", 91, CellOf(Support::TDWDate(2000, 1, 1))},
        {"Interval", 103, CellOf(FactoryTestDays(1, false))},
        {"Guid", -11, CellOf(FactoryTestGuid(1, 1))},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(c.sqlType);
        // NULL-as-empty changes only character comparisons.
        for (bool nullAsEmpty : {false, true}) {
            EXPECT_EQ(Answers(type.get(), ScriptedCell(), c.value, nullAsEmpty), "UUUUUU");
            EXPECT_EQ(m_right->m_retrievals, 0);
            EXPECT_EQ(Answers(type.get(), c.value, ScriptedCell(), nullAsEmpty), "UUUUUU");
            EXPECT_EQ(Answers(type.get(), ScriptedCell(), ScriptedCell(), nullAsEmpty), "UUUUUU");
        }
        // A NULL does not stay for the next row: each evaluation clears both requests first.
        AutoPtr<ETComparison> node = Make(0, type.get(), c.value, ScriptedCell());
        EXPECT_EQ(node->Evaluate(), ET_UNKNOWN);
        m_right->Set(c.value);
        EXPECT_EQ(node->Evaluate(), ET_TRUE);
        m_left->Set(ScriptedCell());
        EXPECT_EQ(node->Evaluate(), ET_UNKNOWN);
        m_left->Set(c.value);
        EXPECT_EQ(node->Evaluate(), ET_TRUE);
    }
}

TEST_F(ETComparisonFactoryTable, RefusesWhatItCannotCompare) {
    AutoPtr<Support::SqlTypeMetadata> integer = ComparisonType(4);
    AutoPtr<Support::SqlTypeMetadata> varchar = ComparisonType(12);
    for (int32_t code : {6, -1}) {
        SCOPED_TRACE(code);
        Testing::ExpectInvalidArgument(
            [&] { Make(code, integer.get(), CellOf<int32_t>(1), CellOf<int32_t>(1)); });
        for (bool nullAsEmpty : {false, true}) {
            Testing::ExpectInvalidArgument([&] {
                Make(code, varchar.get(), Testing::ScriptedTextCell("a"), Testing::ScriptedTextCell("a"),
                     nullAsEmpty);
            });
        }
    }
    for (int16_t binary : {-2, -3, -4}) {
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(binary);
        Testing::ExpectInvalidOperation([&] { Make(0, type.get(), ScriptedCell(), ScriptedCell()); },
                                        "MakeNewComparison");
    }
    for (int16_t unknown : {0, 13, 200}) {
        SCOPED_TRACE(unknown);
        Support::SqlTypeMetadata type = *integer;
        type.SetSqlType(unknown);
        try {
            Make(0, &type, CellOf<int32_t>(1), CellOf<int32_t>(1));
            ADD_FAILURE() << "an unknown type was compared";
        } catch (const SESqlErrorException& e) {
            EXPECT_EQ(Testing::Utf8(e.GetMessageKeyOrText()), "InvalidSqlDataType");
            ASSERT_EQ(e.GetMessageParams().size(), 3u);
            EXPECT_EQ(Testing::Utf8(e.GetMessageParams()[0]), "UNKNOWN");
            EXPECT_EQ(Testing::Utf8(e.GetMessageParams()[1]), "ETree\\Boolean\\ETComparisonFactory");
        }
    }

    SharedPtr<ETValueExpr> value(new Testing::ScriptedValue(CellOf<int32_t>(1)));
    const auto make = [&](Support::SqlTypeMetadata* type, const DSI::DSICollation* collation,
                          SharedPtr<ETValueExpr> left, IFunctorFactory* functors,
                          ICollatorFactory* collators) {
        return ETComparisonFactory::MakeNewComparison(0, type, collation, left, value, functors, collators,
                                                      false);
    };
    Testing::ExpectInvalidArgument(
        [&] { make(integer.get(), &m_collation, nullptr, &m_functors, &m_collators); });
    Testing::ExpectInvalidArgument([&] { make(nullptr, &m_collation, value, &m_functors, &m_collators); });
    Testing::ExpectInvalidArgument([&] { make(integer.get(), &m_collation, value, nullptr, &m_collators); });
    Testing::ExpectInvalidArgument([&] { make(integer.get(), &m_collation, value, &m_functors, nullptr); });
    // A collation is needed only where a collator is made.
    Testing::ExpectInvalidArgument([&] { make(varchar.get(), nullptr, value, &m_functors, &m_collators); });
    EXPECT_TRUE(make(integer.get(), nullptr, value, &m_functors, &m_collators));
}

TEST_F(ETComparisonFactoryTable, DataEngineComparisonWinsForAnyTypeAndCode) {
    Testing::RecordingEngineFunctors engine;
    SharedPtr<ETValueExpr> value(new Testing::ScriptedValue(Testing::ScriptedTextCell("\x01")));
    for (int16_t sqlType : {-3, 200, 4}) {
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(4);
        type->SetSqlType(sqlType);
        AutoPtr<ETComparison> node = ETComparisonFactory::MakeNewComparison(
            9, type.get(), nullptr, value, value, &engine, &m_collators, false);
        const ETComparison& built = *node;
        EXPECT_EQ(typeid(built), typeid(ETComparison));
        EXPECT_EQ(node->GetOperatorCode(), 9);
        EXPECT_EQ(node->Evaluate(), ET_UNKNOWN);
    }
    EXPECT_EQ(engine.m_codes, (std::vector<int32_t>{9, 9, 9}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
