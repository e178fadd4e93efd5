#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"

#include <sqlext.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "SQLEngine/ETree/Value/ETAddCharFunctor.h"
#include "SQLEngine/ETree/Value/ETAddFunctorT.h"
#include "SQLEngine/ETree/Value/ETAddWCharFunctor.h"
#include "SQLEngine/ETree/Value/ETArithmeticNodeMakers.h"
#include "SQLEngine/ETree/Value/ETDivideExactNumericFunctor.h"
#include "SQLEngine/ETree/Value/ETDivideFloatFunctorT.h"
#include "SQLEngine/ETree/Value/ETDivideFunctorT.h"
#include "SQLEngine/ETree/Value/ETMultiplyFunctorT.h"
#include "SQLEngine/ETree/Value/ETNegateFunctorT.h"
#include "SQLEngine/ETree/Value/ETSubtractFunctorT.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SQLEngine {

namespace {

using ETArithmeticNodeMakers::MakeBinary;
using ETArithmeticNodeMakers::MakeUnary;
using ETArithmeticNodeMakers::ThrowOperandTypes;
using Operand = ETArithmeticExprFactory::Operand;
using Support::SqlTypeMetadata;

constexpr const char* kArithmeticFactoryUnit = "ETree\\Value\\ETArithmeticExprFactory";

// What the selection does with a type: every SQL type code the engine computes with, and nothing else.
enum class ArithmeticTypeClass {
    WideCharacter,
    Character,
    Bit,
    Binary,
    Time,
    TinyInt,
    SmallInt,
    Integer,
    BigInt,
    Double,
    Real,
    ExactNumeric,
    Date,
    Timestamp,
    SingleFieldInterval,
    SecondInterval,
    YearMonthInterval,
    DayHourInterval,
    DayMinuteInterval,
    DaySecondInterval,
    HourMinuteInterval,
    HourSecondInterval,
    MinuteSecondInterval,
    Unsupported,
};

struct ArithmeticTypeClassRow {
    int16_t sqlType;
    ArithmeticTypeClass typeClass;
};

constexpr ArithmeticTypeClassRow kArithmeticTypeClasses[] = {
    {SQL_WLONGVARCHAR, ArithmeticTypeClass::WideCharacter},
    {SQL_WVARCHAR, ArithmeticTypeClass::WideCharacter},
    {SQL_WCHAR, ArithmeticTypeClass::WideCharacter},
    {SQL_BIT, ArithmeticTypeClass::Bit},
    {SQL_TINYINT, ArithmeticTypeClass::TinyInt},
    {SQL_BIGINT, ArithmeticTypeClass::BigInt},
    {SQL_LONGVARBINARY, ArithmeticTypeClass::Binary},
    {SQL_VARBINARY, ArithmeticTypeClass::Binary},
    {SQL_BINARY, ArithmeticTypeClass::Binary},
    {SQL_LONGVARCHAR, ArithmeticTypeClass::Character},
    {SQL_CHAR, ArithmeticTypeClass::Character},
    {SQL_NUMERIC, ArithmeticTypeClass::ExactNumeric},
    {SQL_DECIMAL, ArithmeticTypeClass::ExactNumeric},
    {SQL_INTEGER, ArithmeticTypeClass::Integer},
    {SQL_SMALLINT, ArithmeticTypeClass::SmallInt},
    {SQL_FLOAT, ArithmeticTypeClass::Double},
    {SQL_REAL, ArithmeticTypeClass::Real},
    {SQL_DOUBLE, ArithmeticTypeClass::Double},
    {SQL_DATE, ArithmeticTypeClass::Date},
    {SQL_TIME, ArithmeticTypeClass::Time},
    {SQL_TIMESTAMP, ArithmeticTypeClass::Timestamp},
    {SQL_VARCHAR, ArithmeticTypeClass::Character},
    {SQL_TYPE_DATE, ArithmeticTypeClass::Date},
    {SQL_TYPE_TIME, ArithmeticTypeClass::Time},
    {SQL_TYPE_TIMESTAMP, ArithmeticTypeClass::Timestamp},
    {SQL_INTERVAL_YEAR, ArithmeticTypeClass::SingleFieldInterval},
    {SQL_INTERVAL_MONTH, ArithmeticTypeClass::SingleFieldInterval},
    {SQL_INTERVAL_DAY, ArithmeticTypeClass::SingleFieldInterval},
    {SQL_INTERVAL_HOUR, ArithmeticTypeClass::SingleFieldInterval},
    {SQL_INTERVAL_MINUTE, ArithmeticTypeClass::SingleFieldInterval},
    {SQL_INTERVAL_SECOND, ArithmeticTypeClass::SecondInterval},
    {SQL_INTERVAL_YEAR_TO_MONTH, ArithmeticTypeClass::YearMonthInterval},
    {SQL_INTERVAL_DAY_TO_HOUR, ArithmeticTypeClass::DayHourInterval},
    {SQL_INTERVAL_DAY_TO_MINUTE, ArithmeticTypeClass::DayMinuteInterval},
    {SQL_INTERVAL_DAY_TO_SECOND, ArithmeticTypeClass::DaySecondInterval},
    {SQL_INTERVAL_HOUR_TO_MINUTE, ArithmeticTypeClass::HourMinuteInterval},
    {SQL_INTERVAL_HOUR_TO_SECOND, ArithmeticTypeClass::HourSecondInterval},
    {SQL_INTERVAL_MINUTE_TO_SECOND, ArithmeticTypeClass::MinuteSecondInterval},
};
static_assert(sizeof(kArithmeticTypeClasses) / sizeof(kArithmeticTypeClasses[0]) == 38);

ArithmeticTypeClass ClassOfSqlType(int16_t sqlType) {
    for (const ArithmeticTypeClassRow& row : kArithmeticTypeClasses) {
        if (row.sqlType == sqlType) {
            return row.typeClass;
        }
    }
    return ArithmeticTypeClass::Unsupported;
}

// Rules in order: a DATE or TIMESTAMP result catches a count added to a datetime on either side; an
// interval product catches a number times an interval; otherwise the left operand decides.
int16_t SelectorType(ETArithmeticOperation operation, const SqlTypeMetadata& result,
                     const SqlTypeMetadata& left) {
    if (result.GetTDWType() == Support::TDW_SQL_TYPE_DATE) {
        return SQL_TYPE_DATE;
    }
    if (result.GetTDWType() == Support::TDW_SQL_TYPE_TIMESTAMP) {
        return SQL_TYPE_TIMESTAMP;
    }
    if (operation == ET_ARITHMETIC_MULTIPLY && result.IsInterval()) {
        return result.GetSqlType();
    }
    return left.GetSqlType();
}

[[noreturn]] void ThrowOperandType(int16_t sqlType) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidArithmeticOperandType),
                              {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType),
                               SEUtils::GetArithmeticOperationName(ET_ARITHMETIC_NEGATE)});
}

// An operation the type class has no node for: 52 for negation, 53 for the binary ones.
[[noreturn]] void ThrowUnsupportedOperation(ETArithmeticOperation operation, int16_t selector,
                                            const SqlTypeMetadata& left, const SqlTypeMetadata* right) {
    if (operation == ET_ARITHMETIC_NEGATE) {
        ThrowOperandType(selector);
    }
    ThrowOperandTypes(left, *right, operation);
}

// A date or timestamp has no negative, as a BIT or text has none: its year would leave the calendar.
void RefuseNegation(ETArithmeticOperation operation, int16_t selector) {
    if (operation == ET_ARITHMETIC_NEGATE) {
        ThrowOperandType(selector);
    }
}

// T is the value type of the operands and the result; Divide the functor of its division.
template <class T, class Divide>
Operand MakeNumericNode(ETArithmeticOperation operation, int16_t selector, SqlTypeMetadata* leftMetadata,
                        Operand& left, SqlTypeMetadata* rightMetadata, Operand& right) {
    switch (operation) {
    case ET_ARITHMETIC_ADD:
        return MakeBinary<ETAddFunctorT<T, T, T>>(operation, leftMetadata, left, rightMetadata, right);
    case ET_ARITHMETIC_SUBTRACT:
        return MakeBinary<ETSubtractFunctorT<T, T, T>>(operation, leftMetadata, left, rightMetadata, right);
    case ET_ARITHMETIC_MULTIPLY:
        return MakeBinary<ETMultiplyFunctorT<T, T, T>>(operation, leftMetadata, left, rightMetadata, right);
    case ET_ARITHMETIC_DIVIDE:
        return MakeBinary<Divide>(operation, leftMetadata, left, rightMetadata, right);
    default:
        if constexpr (std::is_unsigned_v<T>) {
            // An unsigned operand has no negative: the user's type is refused, not the engine's call.
            ThrowOperandType(selector);
        } else {
            return MakeUnary<ETNegateFunctorT<T>>(leftMetadata, left);
        }
    }
}

// Integers by the result's signedness, whatever the operands' metadata say.
template <class Signed, class Unsigned>
Operand MakeIntegerNode(ETArithmeticOperation operation, const SqlTypeMetadata& result, int16_t selector,
                        SqlTypeMetadata* leftMetadata, Operand& left, SqlTypeMetadata* rightMetadata,
                        Operand& right) {
    if (result.IsUnsigned()) {
        return MakeNumericNode<Unsigned, ETDivideFunctorT<Unsigned, Unsigned, Unsigned>>(
            operation, selector, leftMetadata, left, rightMetadata, right);
    }
    return MakeNumericNode<Signed, ETDivideFunctorT<Signed, Signed, Signed>>(
        operation, selector, leftMetadata, left, rightMetadata, right);
}

template <class Concatenate>
Operand MakeCharacterNode(ETArithmeticOperation operation, int16_t selector, SqlTypeMetadata* leftMetadata,
                          Operand& left, SqlTypeMetadata* rightMetadata, Operand& right) {
    if (operation != ET_ARITHMETIC_ADD) {
        ThrowUnsupportedOperation(operation, selector, *leftMetadata, rightMetadata);
    }
    return MakeBinary<Concatenate>(operation, leftMetadata, left, rightMetadata, right);
}

void CheckArithmeticMetadata(const SqlTypeMetadata* metadata, int32_t line) {
    if (metadata == nullptr) {
        ThrowSEInvalidArgument(kArithmeticFactoryUnit, line);
    }
}

}  // namespace

Operand ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(ETArithmeticOperation operation,
                                                             SqlTypeMetadata* metadata, Operand left,
                                                             Operand right, IFunctorFactory* functorFactory) {
    return MakeNewBinaryArithmeticExpr(operation, metadata, metadata, std::move(left), metadata,
                                       std::move(right), functorFactory);
}

Operand ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(ETArithmeticOperation operation,
                                                             SqlTypeMetadata* resultMetadata,
                                                             SqlTypeMetadata* leftMetadata, Operand left,
                                                             SqlTypeMetadata* rightMetadata, Operand right,
                                                             IFunctorFactory* functorFactory) {
    if (!left || !right || operation < ET_ARITHMETIC_ADD || operation > ET_ARITHMETIC_DIVIDE) {
        ThrowSEInvalidArgument(kArithmeticFactoryUnit, __LINE__);
    }
    CheckArithmeticMetadata(resultMetadata, __LINE__);
    CheckArithmeticMetadata(leftMetadata, __LINE__);
    CheckArithmeticMetadata(rightMetadata, __LINE__);
    Operand custom = MakeCustomBinaryArithmeticExpr(functorFactory, operation, resultMetadata, leftMetadata,
                                                    left, rightMetadata, right);
    if (custom) {
        return custom;
    }
    return MakeNewArithmeticExpr(operation, resultMetadata, leftMetadata, std::move(left), rightMetadata,
                                 std::move(right));
}

Operand ETArithmeticExprFactory::MakeNewUnaryArithmeticExpr(SqlTypeMetadata* metadata, Operand operand,
                                                            IFunctorFactory* functorFactory) {
    if (!operand) {
        ThrowSEInvalidArgument(kArithmeticFactoryUnit, __LINE__);
    }
    CheckArithmeticMetadata(metadata, __LINE__);
    Operand custom = MakeCustomUnaryArithmeticExpr(functorFactory, metadata, operand);
    if (custom) {
        return custom;
    }
    return MakeNewArithmeticExpr(ET_ARITHMETIC_NEGATE, metadata, metadata, std::move(operand), nullptr,
                                 Operand());
}

Operand ETArithmeticExprFactory::MakeCustomBinaryArithmeticExpr(
    IFunctorFactory* functorFactory, ETArithmeticOperation operation, SqlTypeMetadata* resultMetadata,
    SqlTypeMetadata* leftMetadata, Operand& left, SqlTypeMetadata* rightMetadata, Operand& right) {
    if (functorFactory == nullptr) {
        return Operand();
    }
    // The data engine's own operation is taken for any types: it may compute what the engine refuses.
    Support::AutoPtr<DSIExtBinaryFunctor> functor =
        functorFactory->CreateBinaryArithmeticFunctor(operation, *resultMetadata);
    if (!functor) {
        return Operand();
    }
    return Operand(new ETBinaryArithmeticExpr(operation, leftMetadata, std::move(left), rightMetadata,
                                              std::move(right), std::move(functor)));
}

Operand ETArithmeticExprFactory::MakeCustomUnaryArithmeticExpr(IFunctorFactory* functorFactory,
                                                               SqlTypeMetadata* metadata, Operand& operand) {
    if (functorFactory == nullptr) {
        return Operand();
    }
    Support::AutoPtr<DSIExtUnaryFunctor> functor = functorFactory->CreateUnaryFunctor(*metadata);
    if (!functor) {
        return Operand();
    }
    return Operand(new ETUnaryArithmeticExpr(metadata, std::move(operand), std::move(functor)));
}

Operand ETArithmeticExprFactory::MakeNewArithmeticExpr(ETArithmeticOperation operation,
                                                       SqlTypeMetadata* resultMetadata,
                                                       SqlTypeMetadata* leftMetadata, Operand left,
                                                       SqlTypeMetadata* rightMetadata, Operand right) {
    const int16_t selector = SelectorType(operation, *resultMetadata, *leftMetadata);
    const SqlTypeMetadata& result = *resultMetadata;
    switch (ClassOfSqlType(selector)) {
    case ArithmeticTypeClass::TinyInt:
        return MakeIntegerNode<int8_t, uint8_t>(operation, result, selector, leftMetadata, left,
                                                rightMetadata, right);
    case ArithmeticTypeClass::SmallInt:
        return MakeIntegerNode<int16_t, uint16_t>(operation, result, selector, leftMetadata, left,
                                                  rightMetadata, right);
    case ArithmeticTypeClass::Integer:
        return MakeIntegerNode<int32_t, uint32_t>(operation, result, selector, leftMetadata, left,
                                                  rightMetadata, right);
    case ArithmeticTypeClass::BigInt:
        return MakeIntegerNode<int64_t, uint64_t>(operation, result, selector, leftMetadata, left,
                                                  rightMetadata, right);
    case ArithmeticTypeClass::Double:
        return MakeNumericNode<double, ETDivideFloatFunctorT<double>>(operation, selector, leftMetadata, left,
                                                                      rightMetadata, right);
    case ArithmeticTypeClass::Real:
        return MakeNumericNode<float, ETDivideFloatFunctorT<float>>(operation, selector, leftMetadata, left,
                                                                    rightMetadata, right);
    case ArithmeticTypeClass::ExactNumeric:
        return MakeNumericNode<Support::TDWExactNumericType, ETDivideExactNumericFunctor>(
            operation, selector, leftMetadata, left, rightMetadata, right);
    case ArithmeticTypeClass::Character:
        return MakeCharacterNode<ETAddCharFunctor>(operation, selector, leftMetadata, left, rightMetadata,
                                                   right);
    case ArithmeticTypeClass::WideCharacter:
        return MakeCharacterNode<ETAddWCharFunctor>(operation, selector, leftMetadata, left, rightMetadata,
                                                    right);
    case ArithmeticTypeClass::Bit:
    case ArithmeticTypeClass::Binary:
    case ArithmeticTypeClass::Time:
        ThrowUnsupportedOperation(operation, selector, *leftMetadata, rightMetadata);
    case ArithmeticTypeClass::Date:
        RefuseNegation(operation, selector);
        return MakeNewDatetimeArithmeticExpr<Support::TDWDate>(operation, leftMetadata, std::move(left),
                                                               rightMetadata, std::move(right));
    case ArithmeticTypeClass::Timestamp:
        RefuseNegation(operation, selector);
        return MakeNewDatetimeArithmeticExpr<Support::TDWTimestamp>(operation, leftMetadata, std::move(left),
                                                                    rightMetadata, std::move(right));
    case ArithmeticTypeClass::SingleFieldInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWSingleFieldInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::SecondInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWSecondInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::YearMonthInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWYearMonthInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::DayHourInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWDayHourInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::DayMinuteInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWDayMinuteInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::DaySecondInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWDaySecondInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::HourMinuteInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWHourMinuteInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::HourSecondInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWHourSecondInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::MinuteSecondInterval:
        return MakeNewIntervalArithmeticExprT<Support::TDWMinuteSecondInterval>(
            operation, leftMetadata, std::move(left), rightMetadata, std::move(right));
    case ArithmeticTypeClass::Unsupported:
        break;
    }
    throw SESqlErrorException(
        SESqlError(SESqlErrorId::InvalidSqlDataType),
        {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(leftMetadata->GetSqlType()),
         Support::orvex_wstring(kArithmeticFactoryUnit),
         Support::NumberConverter::ConvertInt64ToWString(__LINE__)});
}

}  // namespace Orvex::SQLEngine
