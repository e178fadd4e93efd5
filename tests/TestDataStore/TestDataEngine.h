// TestDataEngine: prepares the test data store's statements and answers its catalog functions.
#pragma once

#include "DSI/DSIDataEngine.h"

namespace Orvex::TestDataStore {

class TestDataEngine : public DSI::DSIDataEngine {
public:
    explicit TestDataEngine(DSI::IStatement* in_statement) : DSIDataEngine(in_statement) {}

    Support::AutoPtr<DSI::IQueryExecutor> Prepare(const Support::orvex_wstring& in_sql) override;
    Support::AutoPtr<DSI::DSIMetadataSource> MakeNewMetadataTable(
        DSI::MetadataTableID in_id, DSI::DSIMetadataRestrictions& in_restrictions,
        const Support::orvex_wstring& in_escape, const Support::orvex_wstring& in_identifierQuote,
        bool in_metadataId) override;
};

}  // namespace Orvex::TestDataStore
