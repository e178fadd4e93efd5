#include "Driver/Core/SODataEngine.h"

#include "DSI/DSIMetadataSource.h"
#include "DSI/IQueryExecutor.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t SO_DATA_ENGINE_DRIVER_COMPONENT_ID = 100;

[[noreturn]] void ThrowNotAvailable() {
    throw Support::ErrorException(Support::SQLState("HYC00"), SO_DATA_ENGINE_DRIVER_COMPONENT_ID,
                                  u"QuarnQueryExecutionNotAvailable");
}

}  // namespace

SODataEngine::SODataEngine(DSI::IStatement* statement) : DSIDataEngine(statement) {}

SODataEngine::~SODataEngine() = default;

Support::AutoPtr<DSI::IQueryExecutor> SODataEngine::Prepare(const Support::orvex_wstring&) {
    ThrowNotAvailable();
}

Support::AutoPtr<DSI::DSIMetadataSource> SODataEngine::MakeNewMetadataTable(DSI::MetadataTableID,
                                                                            DSI::DSIMetadataRestrictions&,
                                                                            const Support::orvex_wstring&,
                                                                            const Support::orvex_wstring&,
                                                                            bool) {
    ThrowNotAvailable();
}

}  // namespace Orvex::SparkODBC
