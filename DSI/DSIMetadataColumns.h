// DSIMetadataColumns: the columns of a metadata result: the catalog schema's columns, then the ones its
// metadata source added.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IColumns.h"

namespace Orvex::DSI {

class DSIMetadataColumn;

class DSIMetadataColumns : public IColumns {
public:
    // Both lists are borrowed from the result and must outlive this view.
    DSIMetadataColumns(const std::vector<DSIMetadataColumn*>& in_columns,
                       const std::vector<IColumn*>& in_extraColumns)
        : m_columns(&in_columns), m_extraColumns(&in_extraColumns) {}
    ~DSIMetadataColumns() override;

    // Throws BadColumnException "InvalidColumnNum" with the index past both lists.
    IColumn* GetColumn(uint16_t in_index) override;
    uint16_t GetColumnCount() override;
    void LogColumns(Support::ILogger* in_logger) override;

private:
    const std::vector<DSIMetadataColumn*>* m_columns;
    const std::vector<IColumn*>* m_extraColumns;
};

}  // namespace Orvex::DSI
