#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"

namespace Orvex::SQLEngine {

DSIExtIndexColumn::DSIExtIndexColumn(DSI::IColumn* column, int32_t sortOrder)
    : m_column(column), m_sortOrder(sortOrder) {}

DSIExtIndexColumn::~DSIExtIndexColumn() = default;

void DSIExtIndexColumn::LogColumn(Support::ILogger* in_logger) { m_column->LogColumn(in_logger); }

}  // namespace Orvex::SQLEngine
