// The arithmetic factory's choice: (operator, SQL types, signedness) to the node class made, or to the
// error raised and its parameters.
#include <sqlext.h>

#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/ETAddCharFunctor.h"
#include "SQLEngine/ETree/Value/ETAddFunctorT.h"
#include "SQLEngine/ETree/Value/ETAddIntervalSecondFunctorT.h"
#include "SQLEngine/ETree/Value/ETAddWCharFunctor.h"
#include "SQLEngine/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/ETree/Value/ETDivideExactNumericFunctor.h"
#include "SQLEngine/ETree/Value/ETDivideFloatFunctorT.h"
#include "SQLEngine/ETree/Value/ETDivideFunctorT.h"
#include "SQLEngine/ETree/Value/ETDivideIntervalSecondFunctorT.h"
#include "SQLEngine/ETree/Value/ETMultiplyFunctorT.h"
#include "SQLEngine/ETree/Value/ETMultiplyIntervalFunctorT.h"
#include "SQLEngine/ETree/Value/ETMultiplyIntervalSecondFunctorT.h"
#include "SQLEngine/ETree/Value/ETNegateFunctorT.h"
#include "SQLEngine/ETree/Value/ETSubtractFunctorT.h"
#include "SQLEngine/ETree/Value/ETUnaryArithmeticExprT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ArithmeticTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using ArithmeticTesting::MakeArithmeticType;
using ArithmeticTesting::ScriptedOperand;
using Support::TDWDate;
using Support::TDWDaySecondInterval;
using Support::TDWExactNumericType;
using Support::TDWSingleFieldInterval;
using Support::TDWTimestamp;
using Testing::ExpectSqlError;

template <class F>
const std::type_info* FactoryBinaryNode() {
    return &typeid(ETBinaryArithmeticExprT<F>);
}
template <class F>
const std::type_info* FactoryUnaryNode() {
    return &typeid(ETUnaryArithmeticExprT<F>);
}

struct FactoryType {
    int16_t sqlType;
    bool isUnsigned;
};
constexpr FactoryType kFactoryNone = {0, false};

struct FactoryCase {
    const char* name;
    ETArithmeticOperation operation;
    FactoryType result;
    FactoryType left;
    FactoryType right;  // kFactoryNone: one type for all three (the common-type form); ignored for negation.
    const std::type_info* node;
    bool swapped;
    SESqlErrorId error;
    std::vector<std::string> params;
};

const FactoryType kFactoryInt = {SQL_INTEGER, false};
const FactoryType kFactoryUInt = {SQL_INTEGER, true};
const FactoryType kFactoryDate = {SQL_TYPE_DATE, false};
const FactoryType kFactoryStamp = {SQL_TYPE_TIMESTAMP, false};
const FactoryType kFactoryDay = {SQL_INTERVAL_DAY, false};
const FactoryType kFactoryDouble = {SQL_DOUBLE, false};
constexpr SESqlErrorId kFactoryNoError = SESqlErrorId::InvalidNumberParameters;
constexpr SESqlErrorId kFactoryOperands = SESqlErrorId::InvalidBinaryArithmeticOperandType;

const FactoryCase kFactoryCases[] = {
    {"Integer",
     ET_ARITHMETIC_ADD,
     kFactoryInt,
     kFactoryInt,
     kFactoryNone,
     FactoryBinaryNode<ETAddFunctorT<int32_t, int32_t, int32_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"UnsignedResultDecides",
     ET_ARITHMETIC_ADD,
     kFactoryUInt,
     kFactoryInt,
     kFactoryInt,
     FactoryBinaryNode<ETAddFunctorT<uint32_t, uint32_t, uint32_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"SignedTinyIntNegation",
     ET_ARITHMETIC_NEGATE,
     {SQL_TINYINT, false},
     {SQL_TINYINT, false},
     kFactoryNone,
     FactoryUnaryNode<ETNegateFunctorT<int8_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"BigIntDivision",
     ET_ARITHMETIC_DIVIDE,
     {SQL_BIGINT, true},
     {SQL_BIGINT, true},
     kFactoryNone,
     FactoryBinaryNode<ETDivideFunctorT<uint64_t, uint64_t, uint64_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"DoubleDivision",
     ET_ARITHMETIC_DIVIDE,
     kFactoryDouble,
     kFactoryDouble,
     kFactoryNone,
     FactoryBinaryNode<ETDivideFloatFunctorT<double>>(),
     false,
     kFactoryNoError,
     {}},
    {"FloatIsDouble",
     ET_ARITHMETIC_DIVIDE,
     {SQL_FLOAT, false},
     {SQL_FLOAT, false},
     kFactoryNone,
     FactoryBinaryNode<ETDivideFloatFunctorT<double>>(),
     false,
     kFactoryNoError,
     {}},
    {"RealDivision",
     ET_ARITHMETIC_DIVIDE,
     {SQL_REAL, false},
     {SQL_REAL, false},
     kFactoryNone,
     FactoryBinaryNode<ETDivideFloatFunctorT<float>>(),
     false,
     kFactoryNoError,
     {}},
    {"NumericDivision",
     ET_ARITHMETIC_DIVIDE,
     {SQL_NUMERIC, false},
     {SQL_NUMERIC, false},
     kFactoryNone,
     FactoryBinaryNode<ETDivideExactNumericFunctor>(),
     false,
     kFactoryNoError,
     {}},
    {"DecimalProduct",
     ET_ARITHMETIC_MULTIPLY,
     {SQL_DECIMAL, false},
     {SQL_DECIMAL, false},
     kFactoryNone,
     FactoryBinaryNode<ETMultiplyFunctorT<TDWExactNumericType, TDWExactNumericType, TDWExactNumericType>>(),
     false,
     kFactoryNoError,
     {}},
    {"CharConcatenation",
     ET_ARITHMETIC_ADD,
     {SQL_CHAR, false},
     {SQL_CHAR, false},
     kFactoryNone,
     FactoryBinaryNode<ETAddCharFunctor>(),
     false,
     kFactoryNoError,
     {}},
    {"WideConcatenation",
     ET_ARITHMETIC_ADD,
     {SQL_WVARCHAR, false},
     {SQL_WVARCHAR, false},
     kFactoryNone,
     FactoryBinaryNode<ETAddWCharFunctor>(),
     false,
     kFactoryNoError,
     {}},
    {"CharSubtraction",
     ET_ARITHMETIC_SUBTRACT,
     {SQL_CHAR, false},
     {SQL_CHAR, false},
     kFactoryNone,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_CHAR", "SQL_CHAR", "subtraction"}},
    {"DatePlusCount",
     ET_ARITHMETIC_ADD,
     kFactoryDate,
     kFactoryDate,
     kFactoryInt,
     FactoryBinaryNode<ETAddFunctorT<TDWDate, TDWDate, int32_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"CountPlusDateSwapped",
     ET_ARITHMETIC_ADD,
     kFactoryDate,
     kFactoryInt,
     kFactoryDate,
     FactoryBinaryNode<ETAddFunctorT<TDWDate, TDWDate, int32_t>>(),
     true,
     kFactoryNoError,
     {}},
    {"UnsignedCountKeepsItsSign",
     ET_ARITHMETIC_ADD,
     kFactoryDate,
     kFactoryDate,
     kFactoryUInt,
     FactoryBinaryNode<ETAddFunctorT<TDWDate, TDWDate, uint32_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"TimestampPlusSmallInt",
     ET_ARITHMETIC_ADD,
     kFactoryStamp,
     kFactoryStamp,
     {SQL_SMALLINT, false},
     FactoryBinaryNode<ETAddFunctorT<TDWTimestamp, TDWTimestamp, int16_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"DateMinusBigInt",
     ET_ARITHMETIC_SUBTRACT,
     kFactoryDate,
     kFactoryDate,
     {SQL_BIGINT, false},
     FactoryBinaryNode<ETSubtractFunctorT<TDWDate, TDWDate, int64_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"DateMinusDate",
     ET_ARITHMETIC_SUBTRACT,
     kFactoryDouble,
     kFactoryDate,
     kFactoryDate,
     FactoryBinaryNode<ETSubtractFunctorT<double, TDWDate, TDWDate>>(),
     false,
     kFactoryNoError,
     {}},
    {"DateMinusTimestamp",
     ET_ARITHMETIC_SUBTRACT,
     kFactoryDouble,
     kFactoryDate,
     kFactoryStamp,
     FactoryBinaryNode<ETSubtractFunctorT<double, TDWDate, TDWTimestamp>>(),
     false,
     kFactoryNoError,
     {}},
    {"TimestampMinusDate",
     ET_ARITHMETIC_SUBTRACT,
     kFactoryDouble,
     kFactoryStamp,
     kFactoryDate,
     FactoryBinaryNode<ETSubtractFunctorT<double, TDWTimestamp, TDWDate>>(),
     false,
     kFactoryNoError,
     {}},
    {"TimestampPlusInterval",
     ET_ARITHMETIC_ADD,
     kFactoryStamp,
     kFactoryStamp,
     kFactoryDay,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_TYPE_TIMESTAMP", "SQL_INTERVAL_DAY", "addition"}},
    {"IntervalPlusTimestamp",
     ET_ARITHMETIC_ADD,
     kFactoryStamp,
     kFactoryDay,
     kFactoryStamp,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_INTERVAL_DAY", "SQL_TYPE_TIMESTAMP", "addition"}},
    {"DateInTheCommonTypeForm",
     ET_ARITHMETIC_ADD,
     kFactoryDate,
     kFactoryDate,
     kFactoryNone,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_TYPE_DATE", "SQL_TYPE_DATE", "addition"}},
    {"DateProduct",
     ET_ARITHMETIC_MULTIPLY,
     kFactoryDouble,
     kFactoryDate,
     kFactoryInt,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_TYPE_DATE", "SQL_INTEGER", "multiplication"}},
    {"DateNegation",
     ET_ARITHMETIC_NEGATE,
     kFactoryDate,
     kFactoryDate,
     kFactoryNone,
     nullptr,
     false,
     SESqlErrorId::InvalidArithmeticOperandType,
     {"SQL_TYPE_DATE", "negation"}},
    {"TimestampNegation",
     ET_ARITHMETIC_NEGATE,
     {SQL_TYPE_TIMESTAMP, false},
     {SQL_TYPE_TIMESTAMP, false},
     kFactoryNone,
     nullptr,
     false,
     SESqlErrorId::InvalidArithmeticOperandType,
     {"SQL_TYPE_TIMESTAMP", "negation"}},
    {"NumberTimesIntervalSwapped",
     ET_ARITHMETIC_MULTIPLY,
     kFactoryDay,
     kFactoryInt,
     kFactoryDay,
     FactoryBinaryNode<ETMultiplyIntervalFunctorT<TDWSingleFieldInterval, TDWSingleFieldInterval, int32_t>>(),
     true,
     kFactoryNoError,
     {}},
    {"IntervalTimesBit",
     ET_ARITHMETIC_MULTIPLY,
     kFactoryDay,
     kFactoryDay,
     {SQL_BIT, false},
     FactoryBinaryNode<ETMultiplyIntervalFunctorT<TDWSingleFieldInterval, TDWSingleFieldInterval, uint8_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"SecondsTimesReal",
     ET_ARITHMETIC_MULTIPLY,
     {SQL_INTERVAL_DAY_TO_SECOND, false},
     {SQL_INTERVAL_DAY_TO_SECOND, false},
     {SQL_REAL, false},
     FactoryBinaryNode<ETMultiplyIntervalSecondFunctorT<TDWDaySecondInterval, TDWDaySecondInterval, float>>(),
     false,
     kFactoryNoError,
     {}},
    {"IntervalByInteger",
     ET_ARITHMETIC_DIVIDE,
     kFactoryDay,
     kFactoryDay,
     kFactoryInt,
     FactoryBinaryNode<ETDivideFunctorT<TDWSingleFieldInterval, TDWSingleFieldInterval, int32_t>>(),
     false,
     kFactoryNoError,
     {}},
    {"SecondsByDecimal",
     ET_ARITHMETIC_DIVIDE,
     {SQL_INTERVAL_DAY_TO_SECOND, false},
     {SQL_INTERVAL_DAY_TO_SECOND, false},
     {SQL_DECIMAL, false},
     FactoryBinaryNode<
         ETDivideIntervalSecondFunctorT<TDWDaySecondInterval, TDWDaySecondInterval, TDWExactNumericType>>(),
     false,
     kFactoryNoError,
     {}},
    {"SecondsSum",
     ET_ARITHMETIC_ADD,
     {SQL_INTERVAL_SECOND, false},
     {SQL_INTERVAL_SECOND, false},
     kFactoryNone,
     FactoryBinaryNode<ETAddIntervalSecondFunctorT<Support::TDWSecondInterval, Support::TDWSecondInterval,
                                                   Support::TDWSecondInterval>>(),
     false,
     kFactoryNoError,
     {}},
    {"IntervalTimesBinary",
     ET_ARITHMETIC_MULTIPLY,
     kFactoryDay,
     kFactoryDay,
     {SQL_VARBINARY, false},
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_INTERVAL_DAY", "SQL_VARBINARY", "multiplication"}},
    {"BinaryTimesInterval",
     ET_ARITHMETIC_MULTIPLY,
     kFactoryDay,
     {SQL_VARBINARY, false},
     kFactoryDay,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_INTERVAL_DAY", "SQL_VARBINARY", "multiplication"}},
    {"IntervalTimesInterval",
     ET_ARITHMETIC_MULTIPLY,
     kFactoryDay,
     kFactoryDay,
     kFactoryDay,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_INTERVAL_DAY", "SQL_INTERVAL_DAY", "multiplication"}},
    {"TimeSum",
     ET_ARITHMETIC_ADD,
     {SQL_TYPE_TIME, false},
     {SQL_TYPE_TIME, false},
     kFactoryNone,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_TYPE_TIME", "SQL_TYPE_TIME", "addition"}},
    {"TimeNegation",
     ET_ARITHMETIC_NEGATE,
     {SQL_TYPE_TIME, false},
     {SQL_TYPE_TIME, false},
     kFactoryNone,
     nullptr,
     false,
     SESqlErrorId::InvalidArithmeticOperandType,
     {"SQL_TYPE_TIME", "negation"}},
    {"BitProduct",
     ET_ARITHMETIC_MULTIPLY,
     {SQL_BIT, false},
     {SQL_BIT, false},
     kFactoryNone,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_BIT", "SQL_BIT", "multiplication"}},
    {"BitNegation",
     ET_ARITHMETIC_NEGATE,
     {SQL_BIT, false},
     {SQL_BIT, false},
     kFactoryNone,
     nullptr,
     false,
     SESqlErrorId::InvalidArithmeticOperandType,
     {"SQL_BIT", "negation"}},
    {"BinarySum",
     ET_ARITHMETIC_ADD,
     {SQL_BINARY, false},
     {SQL_BINARY, false},
     kFactoryNone,
     nullptr,
     false,
     kFactoryOperands,
     {"SQL_BINARY", "SQL_BINARY", "addition"}},
    {"UnsignedNegation",
     ET_ARITHMETIC_NEGATE,
     {SQL_BIGINT, true},
     {SQL_BIGINT, true},
     kFactoryNone,
     nullptr,
     false,
     SESqlErrorId::InvalidArithmeticOperandType,
     {"SQL_BIGINT", "negation"}},
};

TEST(ETArithmeticExprFactory, PicksTheNodeOrTheErrorByOperatorAndTypes) {
    for (const FactoryCase& c : kFactoryCases) {
        SCOPED_TRACE(c.name);
        auto result = MakeArithmeticType(c.result.sqlType, c.result.isUnsigned);
        auto left = MakeArithmeticType(c.left.sqlType, c.left.isUnsigned);
        auto right = c.right.sqlType != 0 ? MakeArithmeticType(c.right.sqlType, c.right.isUnsigned) : nullptr;
        Support::SharedPtr<ETValueExpr> leftOperand(new ScriptedOperand("left", nullptr));
        Support::SharedPtr<ETValueExpr> rightOperand(new ScriptedOperand("right", nullptr));
        const auto make = [&] {
            if (c.operation == ET_ARITHMETIC_NEGATE) {
                return ETArithmeticExprFactory::MakeNewUnaryArithmeticExpr(left.get(), leftOperand, nullptr);
            }
            if (!right) {
                return ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
                    c.operation, left.get(), leftOperand, rightOperand, nullptr);
            }
            return ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
                c.operation, result.get(), left.get(), leftOperand, right.get(), rightOperand, nullptr);
        };
        if (c.node == nullptr) {
            ExpectSqlError(make, c.error, c.params);
            continue;
        }
        Support::SharedPtr<ETValueExpr> node = make();
        ETValueExpr& made = *node;
        EXPECT_EQ(typeid(made), *c.node) << typeid(made).name();
        EXPECT_EQ(node->GetChild(0), (c.swapped ? rightOperand : leftOperand).Get());
    }
}

TEST(ETArithmeticExprFactory, TypesWithoutArithmeticAreUnsupportedForEveryOperator) {
    auto unknown = MakeArithmeticType(SQL_INTEGER);
    unknown->SetSqlType(0);
    auto guid = MakeArithmeticType(SQL_GUID);
    Support::SharedPtr<ETValueExpr> operand(new ScriptedOperand("x", nullptr));
    for (const auto& [type, name] :
         {std::pair{unknown.get(), "UNKNOWN"}, std::pair{guid.get(), "SQL_GUID"}}) {
        for (const ETArithmeticOperation operation :
             {ET_ARITHMETIC_ADD, ET_ARITHMETIC_SUBTRACT, ET_ARITHMETIC_MULTIPLY, ET_ARITHMETIC_DIVIDE}) {
            SCOPED_TRACE(name);
            try {
                ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(operation, type, operand, operand,
                                                                     nullptr);
                ADD_FAILURE() << "expected InvalidSqlDataType";
            } catch (const SESqlErrorException& e) {
                EXPECT_EQ(Testing::Utf8(e.GetMessageKeyOrText()), "InvalidSqlDataType");
                ASSERT_EQ(e.GetMessageParams().size(), 3u);
                EXPECT_EQ(Testing::Utf8(e.GetMessageParams()[0]), name);
                EXPECT_EQ(Testing::Utf8(e.GetMessageParams()[1]), "ETree\\Value\\ETArithmeticExprFactory");
            }
        }
    }
}

TEST(ETArithmeticExprFactory, IntervalMakersRefuseANumberDividedByAnInterval) {
    auto day = MakeArithmeticType(SQL_INTERVAL_DAY);
    auto integer = MakeArithmeticType(SQL_INTEGER);
    Support::SharedPtr<ETValueExpr> operand(new ScriptedOperand("x", nullptr));
    ExpectSqlError(
        [&] {
            ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<TDWSingleFieldInterval>(
                ET_ARITHMETIC_DIVIDE, integer.get(), operand, day.get(), operand);
        },
        SESqlErrorId::InvalidBinaryArithmeticOperandType, {"SQL_INTEGER", "SQL_INTERVAL_DAY", "division"});
    Testing::ExpectInvalidArgument([&] {
        ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT<TDWSingleFieldInterval>(
            static_cast<ETArithmeticOperation>(7), day.get(), operand, integer.get(), operand);
    });
}

}  // namespace
}  // namespace Orvex::SQLEngine
