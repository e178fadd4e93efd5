// ETArithmeticExprFactory: turns one arithmetic operation and the types of its result and operands into
// the execution node that computes it, asking the data engine's functor factory first.
#pragma once

#include "SQLEngine/ETree/Value/ETArithmeticOperation.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class IFunctorFactory;

// The factory never converts an operand: numbers and character strings must reach it in the type it
// selects by, while dates, timestamps and an interval times or by a number come in their own types.
// Every failure throws and leaves no node; the metadata stay the caller's. The functor factory may be
// null.
class ETArithmeticExprFactory {
public:
    using Operand = Support::SharedPtr<ETValueExpr>;

    ETArithmeticExprFactory() = delete;

    // One type for the result and both operands (operations 0 to 3).
    static Operand MakeNewBinaryArithmeticExpr(ETArithmeticOperation operation,
                                               Support::SqlTypeMetadata* metadata, Operand left,
                                               Operand right, IFunctorFactory* functorFactory);
    static Operand MakeNewBinaryArithmeticExpr(ETArithmeticOperation operation,
                                               Support::SqlTypeMetadata* resultMetadata,
                                               Support::SqlTypeMetadata* leftMetadata, Operand left,
                                               Support::SqlTypeMetadata* rightMetadata, Operand right,
                                               IFunctorFactory* functorFactory);
    // Unary minus; the metadata is the operand's and the result's type.
    static Operand MakeNewUnaryArithmeticExpr(Support::SqlTypeMetadata* metadata, Operand operand,
                                              IFunctorFactory* functorFactory);

    // The node of an interval operation whose interval type is T. Multiplication takes the number on
    // either side and always makes the interval the node's left child; negation ignores the right side.
    // Other pairings raise "InvalidBinaryArithmeticOperandType".
    template <class T>
    static Operand MakeNewIntervalArithmeticExprT(ETArithmeticOperation operation,
                                                  Support::SqlTypeMetadata* leftMetadata, Operand left,
                                                  Support::SqlTypeMetadata* rightMetadata, Operand right);

private:
    static Operand MakeCustomBinaryArithmeticExpr(IFunctorFactory* functorFactory,
                                                  ETArithmeticOperation operation,
                                                  Support::SqlTypeMetadata* resultMetadata,
                                                  Support::SqlTypeMetadata* leftMetadata, Operand& left,
                                                  Support::SqlTypeMetadata* rightMetadata, Operand& right);
    static Operand MakeCustomUnaryArithmeticExpr(IFunctorFactory* functorFactory,
                                                 Support::SqlTypeMetadata* metadata, Operand& operand);
    // The built-in selection; for negation the right metadata is null and the right operand empty.
    static Operand MakeNewArithmeticExpr(ETArithmeticOperation operation,
                                         Support::SqlTypeMetadata* resultMetadata,
                                         Support::SqlTypeMetadata* leftMetadata, Operand left,
                                         Support::SqlTypeMetadata* rightMetadata, Operand right);
    // D: TDWDate or TDWTimestamp; a binary operation only.
    template <class D>
    static Operand MakeNewDatetimeArithmeticExpr(ETArithmeticOperation operation,
                                                 Support::SqlTypeMetadata* leftMetadata, Operand left,
                                                 Support::SqlTypeMetadata* rightMetadata, Operand right);
};

}  // namespace Orvex::SQLEngine
