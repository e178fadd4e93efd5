// The date and timestamp nodes of ETArithmeticExprFactory: a count added or taken away, and the days
// between two datetimes.
#include <sqlext.h>

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/ETAddFunctorT.h"
#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/ETree/Value/ETArithmeticNodeMakers.h"
#include "SQLEngine/ETree/Value/ETSubtractFunctorT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::SQLEngine {

namespace {

using ETArithmeticNodeMakers::MakeBinary;
using ETArithmeticNodeMakers::ThrowOperandTypes;
using ETArithmeticNodeMakers::TypeTag;
using Support::SqlTypeMetadata;

// Calls make with the TypeTag of a day count's C++ type, chosen by its SQL type and its own signedness;
// false for a type that is no count.
template <class Make>
bool WithCountType(const SqlTypeMetadata& count, Make&& make) {
    const bool isUnsigned = count.IsUnsigned();
    switch (count.GetSqlType()) {
    case SQL_TINYINT:
        isUnsigned ? make(TypeTag<uint8_t>{}) : make(TypeTag<int8_t>{});
        return true;
    case SQL_SMALLINT:
        isUnsigned ? make(TypeTag<uint16_t>{}) : make(TypeTag<int16_t>{});
        return true;
    case SQL_INTEGER:
        isUnsigned ? make(TypeTag<uint32_t>{}) : make(TypeTag<int32_t>{});
        return true;
    case SQL_BIGINT:
        isUnsigned ? make(TypeTag<uint64_t>{}) : make(TypeTag<int64_t>{});
        return true;
    default:
        return false;
    }
}

template <class D>
constexpr Support::TDWType kDatetimeTDWType =
    std::is_same_v<D, Support::TDWDate> ? Support::TDW_SQL_TYPE_DATE : Support::TDW_SQL_TYPE_TIMESTAMP;

}  // namespace

template <class D>
ETArithmeticExprFactory::Operand ETArithmeticExprFactory::MakeNewDatetimeArithmeticExpr(
    ETArithmeticOperation operation, SqlTypeMetadata* leftMetadata, Operand left,
    SqlTypeMetadata* rightMetadata, Operand right) {
    Operand node;
    switch (operation) {
    case ET_ARITHMETIC_ADD:
        if (leftMetadata->GetTDWType() == kDatetimeTDWType<D>) {
            WithCountType(*rightMetadata, [&](auto count) {
                using N = typename decltype(count)::Type;
                node =
                    MakeBinary<ETAddFunctorT<D, D, N>>(operation, leftMetadata, left, rightMetadata, right);
            });
        } else {
            // A count written first: the datetime becomes the node's left operand.
            WithCountType(*leftMetadata, [&](auto count) {
                using N = typename decltype(count)::Type;
                node =
                    MakeBinary<ETAddFunctorT<D, D, N>>(operation, rightMetadata, right, leftMetadata, left);
            });
        }
        break;
    case ET_ARITHMETIC_SUBTRACT:
        switch (rightMetadata->GetSqlType()) {
        case SQL_DATE:
        case SQL_TYPE_DATE:
            node = MakeBinary<ETSubtractFunctorT<double, D, Support::TDWDate>>(operation, leftMetadata, left,
                                                                               rightMetadata, right);
            break;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP:
            node = MakeBinary<ETSubtractFunctorT<double, D, Support::TDWTimestamp>>(
                operation, leftMetadata, left, rightMetadata, right);
            break;
        default:
            WithCountType(*rightMetadata, [&](auto count) {
                using N = typename decltype(count)::Type;
                node = MakeBinary<ETSubtractFunctorT<D, D, N>>(operation, leftMetadata, left, rightMetadata,
                                                               right);
            });
        }
        break;
    default:
        break;
    }
    if (!node) {
        ThrowOperandTypes(*leftMetadata, *rightMetadata, operation);
    }
    return node;
}

template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewDatetimeArithmeticExpr<Support::TDWDate>(ETArithmeticOperation,
                                                                         SqlTypeMetadata*, Operand,
                                                                         SqlTypeMetadata*, Operand);
template ETArithmeticExprFactory::Operand
ETArithmeticExprFactory::MakeNewDatetimeArithmeticExpr<Support::TDWTimestamp>(ETArithmeticOperation,
                                                                              SqlTypeMetadata*, Operand,
                                                                              SqlTypeMetadata*, Operand);

}  // namespace Orvex::SQLEngine
