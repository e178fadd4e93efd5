#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"

namespace Orvex::SQLEngine {

Support::AutoPtr<DSIExtBinaryFunctor> DSIExtFunctorFactory::CreateBinaryArithmeticFunctor(
    int32_t, const Support::SqlTypeMetadata&) {
    return nullptr;
}

Support::AutoPtr<DSIExtBinaryFunctor> DSIExtFunctorFactory::CreateComparisonFunctor(
    int32_t, const Support::SqlTypeMetadata&, const DSI::DSICollation*, ICollatorFactory*) {
    return nullptr;
}

Support::AutoPtr<DSIExtUnaryFunctor> DSIExtFunctorFactory::CreateUnaryFunctor(
    const Support::SqlTypeMetadata&) {
    return nullptr;
}

}  // namespace Orvex::SQLEngine
