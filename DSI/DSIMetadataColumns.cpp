#include "DSI/DSIMetadataColumns.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIMetadataColumn.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

DSIMetadataColumns::~DSIMetadataColumns() = default;

IColumn* DSIMetadataColumns::GetColumn(uint16_t in_index) {
    if (in_index < m_columns->size()) {
        return (*m_columns)[in_index];
    }
    const std::size_t extra = in_index - m_columns->size();
    if (extra < m_extraColumns->size()) {
        return (*m_extraColumns)[extra];
    }
    throw BadColumnException("InvalidColumnNum",
                             {Support::NumberConverter::ConvertUInt16ToWString(in_index)});
}

uint16_t DSIMetadataColumns::GetColumnCount() {
    return static_cast<uint16_t>(m_columns->size() + m_extraColumns->size());
}

void DSIMetadataColumns::LogColumns(Support::ILogger* in_logger) {
    if (in_logger == nullptr) {
        return;
    }
    if (in_logger->GetLogLevel() >= Support::LOG_TRACE) {
        in_logger->LogFunctionEntrance("Orvex::DSI", "DSIMetadataColumns", "LogColumns");
    }
    for (DSIMetadataColumn* column : *m_columns) {
        column->LogColumn(in_logger);
    }
    for (IColumn* column : *m_extraColumns) {
        column->LogColumn(in_logger);
    }
}

}  // namespace Orvex::DSI
