// SODataEngine: the statement's data engine. The driver's SQL engine and query execution are not in
// this build yet, so preparing a statement or asking a catalog question fails with a clear error
// instead of answering with nothing.
#pragma once

#include "DSI/DSIDataEngine.h"

namespace Orvex::SparkODBC {

class SODataEngine : public DSI::DSIDataEngine {
public:
    explicit SODataEngine(DSI::IStatement* statement);
    ~SODataEngine() override;

    // Both throw ErrorException "QuarnQueryExecutionNotAvailable" (HYC00).
    Support::AutoPtr<DSI::IQueryExecutor> Prepare(const Support::orvex_wstring& sql) override;
    Support::AutoPtr<DSI::DSIMetadataSource> MakeNewMetadataTable(
        DSI::MetadataTableID id, DSI::DSIMetadataRestrictions& restrictions,
        const Support::orvex_wstring& escape, const Support::orvex_wstring& identifierQuote,
        bool metadataId) override;
};

}  // namespace Orvex::SparkODBC
