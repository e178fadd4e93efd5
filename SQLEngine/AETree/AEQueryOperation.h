// AEQueryOperation: the base of every node that yields rows with named, typed output columns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IColumn;
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AESort;
class AETopNSort;

class AEQueryOperation : public AENode {
public:
    AEQueryOperation* Clone() const override = 0;

    bool IsQueryOperation() const override;
    const AEQueryOperation* GetAsQueryOperation() const override;
    AEQueryOperation* GetAsQueryOperation() override;

    virtual uint16_t GetColumnCount() = 0;
    // Not owned; an index out of range is reported by the concrete class.
    virtual DSI::IColumn* GetColumn(uint16_t index) = 0;
    virtual const AESort* GetAsSort() const;
    virtual AESort* GetAsSort();
    virtual const AETopNSort* GetAsTopNSort() const;
    virtual AETopNSort* GetAsTopNSort();

    // One holder per output column, in column order. The holders point into the tree, so the tree
    // must outlive the set (or the set is re-pointed with RebindColumnHolders).
    Support::AutoPtr<DSI::IColumns> GetColumnsView();
    // This node's column of each of the count indexes, in their order; an index may repeat. The columns
    // point into the tree, so the tree must outlive the set.
    Support::AutoPtr<DSI::IColumns> GetColumnsViewForIndexes(const uint16_t* indexes, std::size_t count);
    // The first output column of that name; an empty or NULL name throws "InvalidArgument". When
    // nothing matches, out_index is left as it was.
    bool FindColumn(const Support::orvex_wstring& name, uint16_t& out_index, bool caseSensitive);
    // Re-points each holder of a set made by GetColumnsView at this node's column of its position.
    void RebindColumnHolders(DSI::IColumns* columns);

protected:
    AEQueryOperation() = default;
    AEQueryOperation(const AEQueryOperation& other) = default;
};

}  // namespace Orvex::SQLEngine
