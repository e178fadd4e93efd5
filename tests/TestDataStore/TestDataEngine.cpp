#include "TestDataStore/TestDataEngine.h"

#include "DSI/DSITableTypesMetadataSource.h"
#include "DSI/IQueryExecutor.h"
#include "TestDataStore/TestMetadataSource.h"
#include "TestDataStore/TestQueryExecutor.h"

namespace Orvex::TestDataStore {

Support::AutoPtr<DSI::IQueryExecutor> TestDataEngine::Prepare(const Support::orvex_wstring& in_sql) {
    return Support::AutoPtr<DSI::IQueryExecutor>(new TestQueryExecutor(in_sql));
}

Support::AutoPtr<DSI::DSIMetadataSource> TestDataEngine::MakeNewMetadataTable(
    DSI::MetadataTableID in_id, DSI::DSIMetadataRestrictions& in_restrictions, const Support::orvex_wstring&,
    const Support::orvex_wstring&, bool) {
    switch (in_id) {
    case DSI::DSI_TABLES_METADATA:
        return Support::AutoPtr<DSI::DSIMetadataSource>(
            new TestMetadataSource(in_restrictions, TestMetadataSource::TableRows()));
    case DSI::DSI_TABLETYPEONLY_METADATA:
        return Support::AutoPtr<DSI::DSIMetadataSource>(
            new DSI::DSITableTypesMetadataSource(in_restrictions));
    case DSI::DSI_COLUMNS_METADATA:
        return Support::AutoPtr<DSI::DSIMetadataSource>(
            new TestMetadataSource(in_restrictions, TestMetadataSource::ColumnRows()));
    case DSI::DSI_TYPE_INFO_METADATA:
        return Support::AutoPtr<DSI::DSIMetadataSource>(
            new TestMetadataSource(in_restrictions, TestMetadataSource::TypeInfoRows()));
    default:
        // The store has no catalogs, schemas, keys, privileges or procedures: an empty result.
        return nullptr;
    }
}

}  // namespace Orvex::TestDataStore
