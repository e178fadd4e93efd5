// ETConvertFactory: the makers of the conversion nodes, for the materializer and the nodes that
// convert values of their own.
#pragma once

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETRelationalExpr;
class ETValueExpr;

class ETConvertFactory {
public:
    // The node keeps its own reference to the operand and its own copy of the type; the target is the
    // type of each cell the node is later read into.
    static Support::SharedPtr<ETValueExpr> MakeNewConvert(const Support::SqlTypeMetadata& operandType,
                                                          Support::SharedPtr<ETValueExpr> operand,
                                                          Support::IWarningListener* listener);

    // One input type per output column, null for a column that passes unconverted. The input is taken
    // over whatever happens: on a failure it is deleted with the node being made.
    static Support::AutoPtr<ETRelationalExpr> MakeNewRelationalConvert(
        const std::vector<Support::SqlTypeMetadata*>& inputTypes, Support::AutoPtr<ETRelationalExpr> input,
        Support::IWarningListener* listener);
    // One column.
    static Support::AutoPtr<ETRelationalExpr> MakeNewRelationalConvert(
        Support::SqlTypeMetadata* inputType, Support::AutoPtr<ETRelationalExpr> input,
        Support::IWarningListener* listener);
};

}  // namespace Orvex::SQLEngine
