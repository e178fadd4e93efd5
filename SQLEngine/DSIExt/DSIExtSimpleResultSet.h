// DSIExtSimpleResultSet: the base of a table result set that reads forward only; a subclass fetches
// rows and describes columns.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"

namespace Orvex::SQLEngine {

class DSIExtSimpleResultSet : public DSIExtResultSet {
public:
    DSIExtSimpleResultSet();
    ~DSIExtSimpleResultSet() override;

    // Back before the first row; the bookmark source is forgotten, then DoCloseCursor.
    void CloseCursor() override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;
    // False for a column never marked.
    bool GetDataNeeded(uint16_t column) override;
    // Forward only: any other type throws DSIException "CursorTypeNotSupported".
    void SetCursorType(uint32_t cursorType) override;
    // Only FETCH_NEXT, else DSIException "ResultSetTraverseDirNotSupported"; the offset is ignored.
    // The current row counts the step even when no row is left. With a bookmark source the rows are
    // those of its bookmarks, and bookmarks whose row cannot be reached are skipped.
    bool Move(uint32_t direction, int64_t offset) override;
    // Always empty.
    IIndexMetadataList* GetIndexMetadataList() override;
    Support::AutoPtr<DSIExtIndex> OpenIndex(IIndexMetadata* index, bool firstFlag, bool secondFlag) override;
    bool Reset() override;
    // A source needs bookmarks: with GetBookmarkSize 0 it throws SEInvalidOperationException.
    void SetBookmarkSource(DSIExtBookmarkSource* source) override;

protected:
    // Releases whatever the cursor holds.
    virtual void DoCloseCursor() = 0;
    // Rewinds the data source to before its first row.
    virtual bool MoveToBeforeFirstRow() = 0;
    // False at the end.
    virtual bool MoveToNextRow() = 0;

    // -1 before the first row; subclasses read it to know their row and may set it.
    int64_t m_currentRow = -1;

private:
    std::vector<uint8_t> m_dataNeeded;
    DSIExtIndexMetadataList m_indexes;
    DSIExtBookmarkSource* m_bookmarkSource = nullptr;
};

}  // namespace Orvex::SQLEngine
