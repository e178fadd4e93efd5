#include "SQLEngine/AETree/AEColumnHolder.h"

namespace Orvex::SQLEngine {

uint32_t AEColumnHolder::GetColumnSize() {
    return m_column->GetColumnSize();
}

int32_t AEColumnHolder::GetSearchable() {
    return m_column->GetSearchable();
}

void AEColumnHolder::GetLabel(Support::orvex_wstring& out_label) {
    m_column->GetLabel(out_label);
}

void AEColumnHolder::GetName(Support::orvex_wstring& out_name) {
    m_column->GetName(out_name);
}

void AEColumnHolder::GetTableName(Support::orvex_wstring& out_tableName) {
    m_column->GetTableName(out_tableName);
}

void AEColumnHolder::GetCatalogName(Support::orvex_wstring& out_catalogName) {
    m_column->GetCatalogName(out_catalogName);
}

void AEColumnHolder::GetSchemaName(Support::orvex_wstring& out_schemaName) {
    m_column->GetSchemaName(out_schemaName);
}

Support::SqlTypeMetadata* AEColumnHolder::GetMetadata() {
    return m_column->GetMetadata();
}

DSI::DSIColumnMetadata* AEColumnHolder::GetColumnMetadata() {
    return m_column->GetColumnMetadata();
}

int32_t AEColumnHolder::GetUpdatable() {
    return m_column->GetUpdatable();
}

void AEColumnHolder::LogColumn(Support::ILogger* in_logger) {
    m_column->LogColumn(in_logger);
}

bool AEColumnHolder::IsAutoUnique() {
    return m_column->IsAutoUnique();
}

bool AEColumnHolder::IsCaseSensitive() {
    return m_column->IsCaseSensitive();
}

int32_t AEColumnHolder::IsNullable() {
    return m_column->IsNullable();
}

bool AEColumnHolder::IsUnnamed() {
    return m_column->IsUnnamed();
}

bool AEColumnHolder::IsSortable() {
    return m_column->IsSortable();
}

int32_t AEColumnHolder::GetCollatingCoercibility() {
    return m_column->GetCollatingCoercibility();
}

DSI::DSICollation* AEColumnHolder::GetCollatingSequence() {
    return m_column->GetCollatingSequence();
}

}  // namespace Orvex::SQLEngine
