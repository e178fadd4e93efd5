// DSIExtResultSet: a table the data engine opened for the SQL engine: a result that can also name its
// rows by bookmark, carries the table's names, may offer indexes and may accept row writes.
#pragma once

#include <cstdint>

#include "DSI/IResult.h"
#include "DSI/TemporaryTable/IBookmarkable.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/SERefCountedT.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtBookmarkSource;
class DSIExtIndex;
class IIndexMetadata;
class IIndexMetadataList;

// The data engine and every algebra-tree and execution-tree node over the table share one object.
// The defaults suit a read-only source without bookmarks or indexes: the write and index operations
// refuse with SEInvalidOperationException "InvalidOperation".
class DSIExtResultSet : public DSI::IResult,
                        public DSI::IBookmarkable,
                        public SERefCountedT<DSIExtResultSet> {
public:
    bool MarkCell(uint16_t column) override;
    int32_t GetResultType() override;
    void SetFetchRowsetSize(uint64_t rowsetSize) override;

    // No bookmarks: size 0, and the two bookmark operations refuse.
    uint16_t GetBookmarkSize() override;
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* bookmark) override;

    // Makes a new, zero-filled row current for the WriteData calls that follow.
    virtual void AppendRow();
    // secondName is the CREATE INDEX statement's second name, as written.
    virtual void CreateIndex(const Support::orvex_wstring& indexName, const DSIExtIndexColumnList& columns,
                             const Support::orvex_wstring& secondName, bool isUnique);
    virtual void DeleteRow();
    // The entry comes from GetIndexMetadataList.
    virtual void DropIndex(IIndexMetadata* index);
    virtual void GetCatalogName(Support::orvex_wstring& out_name) = 0;
    // Owned by the result set.
    virtual IIndexMetadataList* GetIndexMetadataList() = 0;
    virtual void GetSchemaName(Support::orvex_wstring& out_name) = 0;
    virtual void GetTableName(Support::orvex_wstring& out_name) = 0;
    virtual bool IsOffsetSupported();
    virtual void OnFinishRowUpdate();
    // The meaning of the two flags is the execution engine's.
    virtual Support::AutoPtr<DSIExtIndex> OpenIndex(IIndexMetadata* index, bool firstFlag,
                                                    bool secondFlag) = 0;
    virtual void OnStartRowUpdate();
    // Back to before the first row; the answer of whatever rewound the rows.
    virtual bool Reset() = 0;
    // This table's number for column sourceColumn of sourceTable, which this table replaces; -1 when
    // it has no such column.
    virtual int16_t ResolveColumn(DSIExtResultSet* sourceTable, uint16_t sourceColumn);
    // Not owned; null stops visiting bookmarks.
    virtual void SetBookmarkSource(DSIExtBookmarkSource* source) = 0;
    // Null data with isDefault asks for the column's default. Offset is into the value, for values sent
    // in pieces. True when the value was truncated.
    virtual bool WriteData(uint16_t column, Support::SqlData* data, int64_t offset, bool isDefault);
};

}  // namespace Orvex::SQLEngine
