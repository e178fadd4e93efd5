// ETArithmeticNodeMakers: the pieces the arithmetic factory's files share: making a typed node, the
// operand-type error, and the choice of a C++ type from a number's type. Included only by the factory's
// own files, which instantiate the nodes.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/ETree/Value/ETUnaryArithmeticExprT.h"
#include "SQLEngine/SEUtils.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::SQLEngine::ETArithmeticNodeMakers {

using Operand = ETArithmeticExprFactory::Operand;

template <class Functor>
Operand MakeBinary(ETArithmeticOperation operation, Support::SqlTypeMetadata* leftMetadata, Operand& left,
                   Support::SqlTypeMetadata* rightMetadata, Operand& right) {
    return Operand(new ETBinaryArithmeticExprT<Functor>(operation, leftMetadata, std::move(left),
                                                        rightMetadata, std::move(right)));
}

template <class Functor>
Operand MakeUnary(Support::SqlTypeMetadata* metadata, Operand& operand) {
    return Operand(new ETUnaryArithmeticExprT<Functor>(metadata, std::move(operand)));
}

// "InvalidBinaryArithmeticOperandType" naming both types as the caller wrote them and the operation.
[[noreturn]] inline void ThrowOperandTypes(const Support::SqlTypeMetadata& first,
                                           const Support::SqlTypeMetadata& second,
                                           ETArithmeticOperation operation) {
    throw SESqlErrorException(
        SESqlError(SESqlErrorId::InvalidBinaryArithmeticOperandType),
        {first.GetTypeName(), second.GetTypeName(), SEUtils::GetArithmeticOperationName(operation)});
}

template <class T>
struct TypeTag {
    using Type = T;
};

// Calls make with the TypeTag of the C++ type that holds a number of the given type (BIT as an unsigned
// byte); false, without a call, for a type that is no number.
template <class Make>
bool WithNumberType(Support::TDWType type, Make&& make) {
    switch (type) {
    case Support::TDW_SQL_BIT:
    case Support::TDW_SQL_UTINYINT:
        make(TypeTag<uint8_t>{});
        return true;
    case Support::TDW_SQL_STINYINT:
        make(TypeTag<int8_t>{});
        return true;
    case Support::TDW_SQL_SSMALLINT:
        make(TypeTag<int16_t>{});
        return true;
    case Support::TDW_SQL_USMALLINT:
        make(TypeTag<uint16_t>{});
        return true;
    case Support::TDW_SQL_SINTEGER:
        make(TypeTag<int32_t>{});
        return true;
    case Support::TDW_SQL_UINTEGER:
        make(TypeTag<uint32_t>{});
        return true;
    case Support::TDW_SQL_SBIGINT:
        make(TypeTag<int64_t>{});
        return true;
    case Support::TDW_SQL_UBIGINT:
        make(TypeTag<uint64_t>{});
        return true;
    case Support::TDW_SQL_REAL:
        make(TypeTag<float>{});
        return true;
    case Support::TDW_SQL_FLOAT:
    case Support::TDW_SQL_DOUBLE:
        make(TypeTag<double>{});
        return true;
    case Support::TDW_SQL_NUMERIC:
    case Support::TDW_SQL_DECIMAL:
        make(TypeTag<Support::TDWExactNumericType>{});
        return true;
    default:
        return false;
    }
}

}  // namespace Orvex::SQLEngine::ETArithmeticNodeMakers
