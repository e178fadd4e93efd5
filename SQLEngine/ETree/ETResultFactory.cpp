#include "SQLEngine/ETree/ETResultFactory.h"

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

Support::AutoPtr<ETResultFactory> ETResultFactory::CreateResultFactory(AEStatement* statement,
                                                                       DSIExtExecutorContext* context) {
    if (statement == nullptr || context == nullptr) {
        ThrowSEInvalidArgument("ETResultFactory", __LINE__);
    }
    throw SESqlErrorException(SESqlError(SESqlErrorId::FeatureNotSupported));
}

}  // namespace Orvex::SQLEngine
