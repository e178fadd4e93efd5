#include "SQLEngine/AETree/Relational/AERenamedColumn.h"

namespace Orvex::SQLEngine {

AERenamedColumn::AERenamedColumn(DSI::IColumn* column, const Support::orvex_wstring& name)
    : m_column(column), m_name(name), m_columnMetadata(*column->GetColumnMetadata()) {
    m_columnMetadata.m_name = name;
    m_columnMetadata.m_label = name;
}

void AERenamedColumn::GetLabel(Support::orvex_wstring& out_label) {
    out_label = m_name;
}

void AERenamedColumn::GetName(Support::orvex_wstring& out_name) {
    out_name = m_name;
}

const Support::orvex_wstring& AERenamedColumn::ReadName() {
    return m_name;
}

DSI::DSIColumnMetadata* AERenamedColumn::GetColumnMetadata() {
    return &m_columnMetadata;
}

void AERenamedColumn::LogColumn(Support::ILogger* in_logger) {
    m_column->LogColumn(in_logger);
}

bool AERenamedColumn::IsUnnamed() {
    return false;
}

}  // namespace Orvex::SQLEngine
