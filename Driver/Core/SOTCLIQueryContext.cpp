#include "Driver/Core/SOTCLIQueryContext.h"

#include "Driver/Core/SOTCLIServiceUtils.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

SOTCLIQueryContext::SOTCLIQueryContext(const std::string& statement, const std::atomic<bool>* cancelFlag,
                                       bool noResult, SOResultBuffer* holder, const std::string* untranslated,
                                       int32_t rowsPerBlock, Support::AutoPtr<SOHS2BackendCxn>* connection)
    : SOHiveQueryContext(cancelFlag, noResult, holder, untranslated), connectionSlot(connection) {
    executeRequest.statement = statement;
    executeRequest.__isset.confOverlay = true;
    executeRequest.__set_runAsync(false);
    fetchRequest.orientation = hs2::TFetchOrientation::FETCH_NEXT;
    fetchRequest.maxRows = rowsPerBlock;
    fetchRequest.__set_fetchType(0);
}

SOTCLIQueryContext::~SOTCLIQueryContext() {
    if (!executed || !connectionSlot || !*connectionSlot || !(*connectionSlot)->GetCxn()) {
        return;
    }
    try {
        SOTCLIServiceUtils::CloseOperation(executeResponse.operationHandle, *(*connectionSlot)->GetCxn());
    } catch (...) {
    }
}

}  // namespace Orvex::SparkODBC
