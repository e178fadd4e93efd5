// Interval arithmetic nodes against Python's exact arithmetic on totals (every interval type with every
// number type, precisions 0, 1, 6 and 9), and the cases the value types refuse or the nodes check.
#include <sqlext.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/ETree/Value/ETMultiplyIntervalFunctorT.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalAccess.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ArithmeticTestSupport.h"
#include "tests/SourceTree.h"

namespace Orvex::SQLEngine {
namespace {

using ArithmeticTesting::BinaryFixture;
using ArithmeticTesting::ExpectValueTypeError;
using ArithmeticTesting::MakeArithmeticType;
using ArithmeticTesting::ScriptedOperand;
using Testing::ExpectSqlError;

// In the oracle's order.
using IntervalTypes =
    std::tuple<Support::TDWSingleFieldInterval, Support::TDWYearMonthInterval, Support::TDWDayHourInterval,
               Support::TDWDayMinuteInterval, Support::TDWHourMinuteInterval, Support::TDWDaySecondInterval,
               Support::TDWHourSecondInterval, Support::TDWMinuteSecondInterval, Support::TDWSecondInterval>;
constexpr int16_t kIntervalSqlTypes[] = {SQL_INTERVAL_DAY,
                                         SQL_INTERVAL_YEAR_TO_MONTH,
                                         SQL_INTERVAL_DAY_TO_HOUR,
                                         SQL_INTERVAL_DAY_TO_MINUTE,
                                         SQL_INTERVAL_HOUR_TO_MINUTE,
                                         SQL_INTERVAL_DAY_TO_SECOND,
                                         SQL_INTERVAL_HOUR_TO_SECOND,
                                         SQL_INTERVAL_MINUTE_TO_SECOND,
                                         SQL_INTERVAL_SECOND};
static_assert(sizeof(kIntervalSqlTypes) / sizeof(kIntervalSqlTypes[0]) == std::tuple_size_v<IntervalTypes>);

template <class T>
T IntervalOf(bool negative, const std::string& fieldText) {
    uint32_t fields[5] = {};
    std::istringstream in(fieldText);
    std::string field;
    for (size_t i = 0; std::getline(in, field, ','); ++i) {
        fields[i] = static_cast<uint32_t>(std::stoul(field));
    }
    T value;
    Support::TDWIntervalAccess<T>::Store(value, fields);
    value.IsNegative = negative;
    return value;
}

template <class T>
std::string TextOf(const T& value) {
    uint32_t fields[5] = {};
    Support::TDWIntervalAccess<T>::Load(value, fields);
    std::string text = value.IsNegative ? "1 " : "0 ";
    const int count = Support::TDWIntervalAccess<T>::kShape.fieldCount +
                      (Support::TDWIntervalAccess<T>::kShape.hasFraction ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(fields[i]);
    }
    return text;
}

struct NumberTypeRow {
    const char* name;
    int16_t sqlType;
    bool isUnsigned;
};
constexpr NumberTypeRow kIntervalNumberTypes[] = {
    {"TINYINT", SQL_TINYINT, false},   {"UTINYINT", SQL_TINYINT, true}, {"SMALLINT", SQL_SMALLINT, false},
    {"USMALLINT", SQL_SMALLINT, true}, {"INTEGER", SQL_INTEGER, false}, {"UINTEGER", SQL_INTEGER, true},
    {"BIGINT", SQL_BIGINT, false},     {"UBIGINT", SQL_BIGINT, true},   {"REAL", SQL_REAL, false},
    {"DOUBLE", SQL_DOUBLE, false},     {"DECIMAL", SQL_DECIMAL, false},
};

// Serves the number's text in the C++ type of its SQL type.
void ServeNumber(ScriptedOperand& operand, const NumberTypeRow& type, const std::string& text) {
    switch (type.sqlType) {
    case SQL_TINYINT:
        type.isUnsigned ? operand.Serve(static_cast<uint8_t>(std::stoi(text)))
                        : operand.Serve(static_cast<int8_t>(std::stoi(text)));
        break;
    case SQL_SMALLINT:
        type.isUnsigned ? operand.Serve(static_cast<uint16_t>(std::stoi(text)))
                        : operand.Serve(static_cast<int16_t>(std::stoi(text)));
        break;
    case SQL_INTEGER:
        type.isUnsigned ? operand.Serve(static_cast<uint32_t>(std::stoul(text)))
                        : operand.Serve(static_cast<int32_t>(std::stol(text)));
        break;
    case SQL_BIGINT:
        type.isUnsigned ? operand.Serve(static_cast<uint64_t>(std::stoull(text)))
                        : operand.Serve(static_cast<int64_t>(std::stoll(text)));
        break;
    case SQL_REAL:
        operand.Serve(std::stof(text));
        break;
    case SQL_DOUBLE:
        operand.Serve(std::stod(text));
        break;
    default:
        operand.Serve(Support::TDWExactNumericType(text, true));
    }
}

const NumberTypeRow& NumberTypeNamed(const std::string& name) {
    for (const NumberTypeRow& row : kIntervalNumberTypes) {
        if (name == row.name) {
            return row;
        }
    }
    throw std::runtime_error("unknown number type " + name);
}

// One oracle line through a node of interval type T.
template <class T>
void CheckIntervalLine(int16_t sqlType, const std::string& line) {
    std::istringstream in(line);
    std::string op, leftFields, rightKind, rightText, expectedSign, expectedFields;
    int type = 0, precision = 0, leftNegative = 0;
    in >> op >> type >> precision >> leftNegative >> leftFields >> rightKind >> rightText >> expectedSign >>
        expectedFields;
    auto intervalType = MakeArithmeticType(sqlType);
    intervalType->SetLengthOrIntervalPrecision(9);
    if (Support::TDWIntervalAccess<T>::kShape.hasFraction) {
        intervalType->SetPrecision(static_cast<int16_t>(precision));
    }
    const ETArithmeticOperation operation = op == "+"   ? ET_ARITHMETIC_ADD
                                            : op == "-" ? ET_ARITHMETIC_SUBTRACT
                                            : op == "*" ? ET_ARITHMETIC_MULTIPLY
                                                        : ET_ARITHMETIC_DIVIDE;
    std::unique_ptr<BinaryFixture> f;
    if (rightKind == "I") {
        f = std::make_unique<BinaryFixture>(operation, intervalType.get(), intervalType.get(),
                                            intervalType.get());
        f->right->Serve(IntervalOf<T>(rightText[0] == '1', rightText.substr(2)));
    } else {
        const NumberTypeRow& number = NumberTypeNamed(rightKind);
        auto numberType = MakeArithmeticType(number.sqlType, number.isUnsigned);
        f = std::make_unique<BinaryFixture>(operation, intervalType.get(), intervalType.get(),
                                            numberType.get());
        ServeNumber(*f->right, number, rightText);
    }
    f->left->Serve(IntervalOf<T>(leftNegative != 0, leftFields));
    EXPECT_EQ(TextOf(f->Value<T>()), expectedSign + " " + expectedFields);
}

template <size_t... I>
void CheckIntervalLineOfType(int type, const std::string& line, std::index_sequence<I...>) {
    ((static_cast<int>(I) == type
          ? CheckIntervalLine<std::tuple_element_t<I, IntervalTypes>>(kIntervalSqlTypes[I], line)
          : void()),
     ...);
}

TEST(ETIntervalArithmetic, AgreesWithPythonOnTotalsForEveryTypeNumberAndPrecision) {
    const std::string command =
        "python3 '" +
        (Orvex::Testing::SourceRoot() / "tests/SQLEngine/ETree/Value/interval_arithmetic_oracle.py")
            .string() +
        "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    char buffer[512];
    size_t lines = 0;
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        std::string line(buffer);
        line.erase(line.find_last_not_of('\n') + 1);
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string op;
        int type = 0;
        in >> op >> type;
        CheckIntervalLineOfType(type, line, std::make_index_sequence<std::tuple_size_v<IntervalTypes>>());
        ++lines;
    }
    EXPECT_EQ(pclose(pipe.release()), 0);
    EXPECT_GT(lines, 1000u);
}

TEST(ETIntervalArithmetic, ZeroDivisorsOfEveryKindAreRefusedUnlessAnOperandIsNull) {
    using Support::TDWSingleFieldInterval;
    auto day = MakeArithmeticType(SQL_INTERVAL_DAY);
    struct ZeroDivisorCase {
        const char* name;
        int16_t sqlType;
        std::function<void(ScriptedOperand&)> serve;
    };
    const ZeroDivisorCase cases[] = {
        {"Integer", SQL_INTEGER, [](ScriptedOperand& o) { o.Serve(int32_t{0}); }},
        {"Double", SQL_DOUBLE, [](ScriptedOperand& o) { o.Serve(0.0); }},
        {"NegativeZero", SQL_DOUBLE, [](ScriptedOperand& o) { o.Serve(-0.0); }},
        {"Decimal", SQL_DECIMAL,
         [](ScriptedOperand& o) { o.Serve(Support::TDWExactNumericType("0.00", true)); }},
        {"Bit", SQL_BIT, [](ScriptedOperand& o) { o.Serve(uint8_t{0}); }},
    };
    for (const ZeroDivisorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto divisorType = MakeArithmeticType(c.sqlType);
        BinaryFixture f(ET_ARITHMETIC_DIVIDE, day.get(), day.get(), divisorType.get());
        f.left->Serve(TDWSingleFieldInterval(5, false));
        c.serve(*f.right);
        ExpectSqlError([&] { f.Evaluate(); }, SESqlErrorId::DivisionByZero, std::vector<std::string>{});
        f.left->ServeNull();
        EXPECT_TRUE(f.Evaluate().IsNull());
    }
}

TEST(ETIntervalArithmetic, OnlyProductsAreHeldToTheResultsLeadingPrecision) {
    using Support::TDWSingleFieldInterval;
    auto day2 = MakeArithmeticType(SQL_INTERVAL_DAY);
    day2->SetLengthOrIntervalPrecision(2);
    auto integer = MakeArithmeticType(SQL_INTEGER);
    BinaryFixture product(ET_ARITHMETIC_MULTIPLY, day2.get(), integer.get(), day2.get());
    // The number written first: the interval is still the node's left operand.
    EXPECT_EQ(product.node->GetChild(0), product.right);
    product.right->Serve(TDWSingleFieldInterval(30, false));
    product.left->Serve(int32_t{4});
    ExpectSqlError([&] { product.Evaluate(); }, SESqlErrorId::LeadingPrecisionExceeded, {"120"});
    EXPECT_EQ(static_cast<TDWSingleFieldInterval*>(product.result.GetSqlData()->GetBuffer())->Value, 120u);
    product.left->Serve(int32_t{3});
    EXPECT_EQ(product.Value<TDWSingleFieldInterval>().Value, 90u);

    BinaryFixture sum(ET_ARITHMETIC_ADD, day2.get(), day2.get(), day2.get());
    sum.left->Serve(TDWSingleFieldInterval(60, false));
    sum.right->Serve(TDWSingleFieldInterval(40, false));
    EXPECT_EQ(sum.Value<TDWSingleFieldInterval>().Value, 100u);
    sum.left->Serve(TDWSingleFieldInterval(999999999, false));
    sum.right->Serve(TDWSingleFieldInterval(1, false));
    ExpectValueTypeError([&] { sum.Evaluate(); }, "InvalidSingleFieldIntervalValue");
}

TEST(ETIntervalArithmetic, FloatingNumbersCutTheFractionOnce) {
    using Support::TDWSecondInterval;
    auto second = MakeArithmeticType(SQL_INTERVAL_SECOND);
    second->SetPrecision(1);
    auto real = MakeArithmeticType(SQL_DOUBLE);
    // Cutting the whole seconds' share and the fraction's share apart lost a tenth in each.
    struct FloatingSecondsCase {
        const char* name;
        ETArithmeticOperation operation;
        uint32_t seconds;
        uint32_t tenths;
        double number;
        uint32_t expectedSeconds;
        uint32_t expectedTenths;
    };
    const FloatingSecondsCase cases[] = {
        {"Quotient", ET_ARITHMETIC_DIVIDE, 1, 2, 4.0, 0, 3},
        {"Product", ET_ARITHMETIC_MULTIPLY, 3, 3, 0.25, 0, 8},
        {"ProductTruncates", ET_ARITHMETIC_MULTIPLY, 1, 5, 1.5, 2, 2},
    };
    for (const FloatingSecondsCase& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryFixture f(c.operation, second.get(), second.get(), real.get());
        f.left->Serve(TDWSecondInterval(c.seconds, c.tenths, false));
        f.right->Serve(c.number);
        const TDWSecondInterval got = f.Value<TDWSecondInterval>();
        EXPECT_EQ(got.Second, c.expectedSeconds);
        EXPECT_EQ(got.Fraction, c.expectedTenths);
    }
}

TEST(ETIntervalArithmetic, NegationFlipsTheSignAndLeavesZeroPositive) {
    using Support::TDWDaySecondInterval;
    ArithmeticTesting::UnaryFixture negation(SQL_INTERVAL_DAY_TO_SECOND);
    negation.operand->Serve(TDWDaySecondInterval(1, 2, 3, 4, 5, false));
    const TDWDaySecondInterval negated = negation.Value<TDWDaySecondInterval>();
    EXPECT_TRUE(negated.IsNegative);
    EXPECT_EQ(negated.Second, 4u);
    negation.operand->Serve(TDWDaySecondInterval(0, 0, 0, 0, 0, false));
    EXPECT_FALSE(negation.Value<TDWDaySecondInterval>().IsNegative);
}

}  // namespace
}  // namespace Orvex::SQLEngine
