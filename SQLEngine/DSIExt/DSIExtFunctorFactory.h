// DSIExtFunctorFactory: the functor hook of a data source that keeps the engine's operators: it
// never answers.
#pragma once

#include "SQLEngine/DSIExt/IFunctorFactory.h"

namespace Orvex::SQLEngine {

class DSIExtFunctorFactory : public IFunctorFactory {
public:
    Support::AutoPtr<DSIExtBinaryFunctor> CreateBinaryArithmeticFunctor(
        int32_t operatorCode, const Support::SqlTypeMetadata& resultType) override;
    Support::AutoPtr<DSIExtBinaryFunctor> CreateComparisonFunctor(
        int32_t operatorCode, const Support::SqlTypeMetadata& comparisonType,
        const DSI::DSICollation* collation, ICollatorFactory* collatorFactory) override;
    Support::AutoPtr<DSIExtUnaryFunctor> CreateUnaryFunctor(
        const Support::SqlTypeMetadata& operandType) override;
};

}  // namespace Orvex::SQLEngine
