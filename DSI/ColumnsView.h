// ColumnsView: a column collection over a chosen subset of another one, in a chosen order.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IColumns.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

class ColumnsView : public IColumns {
public:
    // Throws InvalidArgumentException for 65535 or more indexes or an index past the source's columns.
    // The source is borrowed and must outlive the view.
    ColumnsView(const std::vector<uint16_t>& in_indexes, IColumns* in_source);
    // The same, but the view owns the source; a refused view destroys it.
    ColumnsView(const std::vector<uint16_t>& in_indexes, Support::AutoPtr<IColumns> in_source);
    // Shares the source without owning it.
    ColumnsView(const ColumnsView& in_other);
    ~ColumnsView() override;

    ColumnsView& operator=(const ColumnsView&) = delete;

    // The source's column at indexes[in_index]; InvalidArgumentException past the last index.
    IColumn* GetColumn(uint16_t in_index) override;
    uint16_t GetColumnCount() override;
    void LogColumns(Support::ILogger* in_logger) override;

private:
    void CheckIndexes() const;

    std::vector<uint16_t> m_indexes;
    IColumns* m_source;
    Support::AutoPtr<IColumns> m_ownedSource;
};

}  // namespace Orvex::DSI
