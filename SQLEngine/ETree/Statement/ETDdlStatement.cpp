#include "SQLEngine/ETree/Statement/ETDdlStatement.h"

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"

namespace Orvex::SQLEngine {

void ETDdlStatement::ThrowDdlObjectError(SESqlErrorId id, const Support::orvex_wstring& name) {
    throw SESqlErrorException(SESqlError(id), {name});
}

IIndexMetadata* ETDdlStatement::FindTableIndex(DSIExtResultSet& table, const Support::orvex_wstring& name) {
    IIndexMetadataList* indexes = table.GetIndexMetadataList();
    return indexes == nullptr ? nullptr : indexes->FindIndex(name);
}

}  // namespace Orvex::SQLEngine
