#include "SQLEngine/ETree/ETConvertFactory.h"

#include <utility>

#include "SQLEngine/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/ETree/Value/ETConvert.h"

namespace Orvex::SQLEngine {

Support::SharedPtr<ETValueExpr> ETConvertFactory::MakeNewConvert(const Support::SqlTypeMetadata& operandType,
                                                                 Support::SharedPtr<ETValueExpr> operand,
                                                                 Support::IWarningListener* listener) {
    return Support::SharedPtr<ETValueExpr>(new ETConvert(operandType, std::move(operand), listener));
}

Support::AutoPtr<ETRelationalExpr> ETConvertFactory::MakeNewRelationalConvert(
    const std::vector<Support::SqlTypeMetadata*>& inputTypes, Support::AutoPtr<ETRelationalExpr> input,
    Support::IWarningListener* listener) {
    return Support::AutoPtr<ETRelationalExpr>(
        new ETRelationalConvert(inputTypes, std::move(input), listener));
}

Support::AutoPtr<ETRelationalExpr> ETConvertFactory::MakeNewRelationalConvert(
    Support::SqlTypeMetadata* inputType, Support::AutoPtr<ETRelationalExpr> input,
    Support::IWarningListener* listener) {
    return MakeNewRelationalConvert(std::vector<Support::SqlTypeMetadata*>{inputType}, std::move(input),
                                    listener);
}

}  // namespace Orvex::SQLEngine
