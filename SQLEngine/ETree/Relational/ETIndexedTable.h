// ETIndexedTable: a base table read through the bookmarks an index bookmark source yields, instead of
// row by row: on its first move it installs the source in the data engine's table, whose forward moves
// then go to the rows of those bookmarks.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// Everything but opening, moving and closing is the plain table's; a reset rewinds the source, which
// seeks again only when its values moved.
class ETIndexedTable : public ETTable {
public:
    static constexpr int32_t kNodeType = 52;

    // Takes the source over; a null one throws "InvalidArgument".
    ETIndexedTable(Support::SharedPtr<DSIExtResultSet> result, Support::AutoPtr<ETBookmarkSource> source,
                   bool isOuterJoinOperand);
    ~ETIndexedTable() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    uint64_t GetNumChildren() const override { return 1; }
    // Child 0 is the bookmark source; any other throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;

    // Only cursor type 0 ("InvalidArgument" otherwise); the source is opened by the first move.
    void Open(int32_t cursorType) override;
    // Takes the source out of the table and closes it, when it was installed.
    void Close() override;
    int64_t GetRowCount() override { return -1; }
    // Rows are only read: "InvalidOperation".
    void AppendRow() override;

    ETBookmarkSource* GetBookmarkSource() const { return m_source.get(); }

protected:
    // Only next ("InvalidArgument" otherwise).
    bool DoMove(ETMoveRequest& request) override;

private:
    Support::AutoPtr<ETBookmarkSource> m_source;
    bool m_isInstalled = false;
};

}  // namespace Orvex::SQLEngine
