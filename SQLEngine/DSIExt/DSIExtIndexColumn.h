// DSIExtIndexColumn: a table column as a key column of an index, with its sort order there.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEColumnForwarderT.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

enum DSIExtIndexSortOrder : int32_t {
    INDEX_SORT_ASCENDING = 0,
    INDEX_SORT_DESCENDING = 1,
    INDEX_SORT_NOT_GIVEN = 2,
};

// Answers every column question with the table column's answer; the table column must outlive it.
class DSIExtIndexColumn : public AEColumnForwarderT<DSI::IColumn> {
public:
    DSIExtIndexColumn(DSI::IColumn* column, int32_t sortOrder);
    ~DSIExtIndexColumn() override;

    void LogColumn(Support::ILogger* in_logger) override;

    // A DSIExtIndexSortOrder value.
    int32_t GetSortOrder() const { return m_sortOrder; }

private:
    DSI::IColumn* GetForwardedColumn() const override { return m_column; }

    DSI::IColumn* m_column;
    int32_t m_sortOrder;
};

using DSIExtIndexColumnList = std::vector<Support::AutoPtr<DSIExtIndexColumn>>;

}  // namespace Orvex::SQLEngine
