#include "SQLEngine/AETree/Relational/AERenamedColumn.h"

namespace Orvex::SQLEngine {

AERenamedColumn::AERenamedColumn(DSI::IColumn* column, const Support::orvex_wstring& name)
    : m_column(column), m_name(name), m_columnMetadata(*column->GetColumnMetadata()) {
    m_columnMetadata.m_name = name;
    m_columnMetadata.m_label = name;
}

uint32_t AERenamedColumn::GetColumnSize() {
    return m_column->GetColumnSize();
}

int32_t AERenamedColumn::GetSearchable() {
    return m_column->GetSearchable();
}

void AERenamedColumn::GetLabel(Support::orvex_wstring& out_label) {
    out_label = m_name;
}

void AERenamedColumn::GetName(Support::orvex_wstring& out_name) {
    out_name = m_name;
}

void AERenamedColumn::GetTableName(Support::orvex_wstring& out_tableName) {
    m_column->GetTableName(out_tableName);
}

void AERenamedColumn::GetCatalogName(Support::orvex_wstring& out_catalogName) {
    m_column->GetCatalogName(out_catalogName);
}

void AERenamedColumn::GetSchemaName(Support::orvex_wstring& out_schemaName) {
    m_column->GetSchemaName(out_schemaName);
}

Support::SqlTypeMetadata* AERenamedColumn::GetMetadata() {
    return m_column->GetMetadata();
}

DSI::DSIColumnMetadata* AERenamedColumn::GetColumnMetadata() {
    return &m_columnMetadata;
}

int32_t AERenamedColumn::GetUpdatable() {
    return m_column->GetUpdatable();
}

void AERenamedColumn::LogColumn(Support::ILogger* in_logger) {
    m_column->LogColumn(in_logger);
}

bool AERenamedColumn::IsAutoUnique() {
    return m_column->IsAutoUnique();
}

bool AERenamedColumn::IsCaseSensitive() {
    return m_column->IsCaseSensitive();
}

int32_t AERenamedColumn::IsNullable() {
    return m_column->IsNullable();
}

bool AERenamedColumn::IsUnnamed() {
    return false;
}

bool AERenamedColumn::IsSortable() {
    return m_column->IsSortable();
}

int32_t AERenamedColumn::GetCollatingCoercibility() {
    return m_column->GetCollatingCoercibility();
}

DSI::DSICollation* AERenamedColumn::GetCollatingSequence() {
    return m_column->GetCollatingSequence();
}

}  // namespace Orvex::SQLEngine
