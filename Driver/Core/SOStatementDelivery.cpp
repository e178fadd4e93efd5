#include "Driver/Core/SOStatementDelivery.h"

#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t SO_STATEMENT_DELIVERY_DRIVER_COMPONENT_ID = 100;

}  // namespace

void SOStatementDelivery::ThrowMayHaveRun() {
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_STATEMENT_DELIVERY_DRIVER_COMPONENT_ID,
                                  u"QuarnStatementMayHaveRun");
}

}  // namespace Orvex::SparkODBC
