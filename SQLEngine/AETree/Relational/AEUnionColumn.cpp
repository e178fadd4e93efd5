#include "SQLEngine/AETree/Relational/AEUnionColumn.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "DSI/DSIColumn.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

AEUnionColumn::AEUnionColumn(const Support::SqlTypeMetadata& type, const DSI::DSIColumnMetadata& record)
    : m_type(type), m_record(record) {}

AEUnionColumn::~AEUnionColumn() = default;

uint32_t AEUnionColumn::GetColumnSize() {
    const uint64_t size = m_type.GetColumnSize(m_record.m_length);
    return static_cast<uint32_t>(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max()));
}

int32_t AEUnionColumn::GetSearchable() {
    return m_record.m_searchable;
}

void AEUnionColumn::GetLabel(orvex_wstring& out_label) {
    out_label = m_record.m_label;
}

void AEUnionColumn::GetName(orvex_wstring& out_name) {
    out_name = m_record.m_name;
}

void AEUnionColumn::GetTableName(orvex_wstring& out_tableName) {
    out_tableName = m_record.m_tableName;
}

void AEUnionColumn::GetCatalogName(orvex_wstring& out_catalogName) {
    out_catalogName = m_record.m_catalogName;
}

void AEUnionColumn::GetSchemaName(orvex_wstring& out_schemaName) {
    out_schemaName = m_record.m_schemaName;
}

Support::SqlTypeMetadata* AEUnionColumn::GetMetadata() {
    return &m_type;
}

DSI::DSIColumnMetadata* AEUnionColumn::GetColumnMetadata() {
    return &m_record;
}

int32_t AEUnionColumn::GetUpdatable() {
    return m_record.m_updatable;
}

void AEUnionColumn::LogColumn(Support::ILogger* in_logger) {
    DSI::DSIColumn::LogNameAndType(in_logger, m_record.m_name, m_type);
}

bool AEUnionColumn::IsAutoUnique() {
    return m_record.m_isAutoUnique;
}

bool AEUnionColumn::IsCaseSensitive() {
    return m_record.m_isCaseSensitive;
}

int32_t AEUnionColumn::IsNullable() {
    return m_record.m_nullable;
}

bool AEUnionColumn::IsUnnamed() {
    return m_record.m_isUnnamed;
}

bool AEUnionColumn::IsSortable() {
    return m_record.m_isSortable;
}

int32_t AEUnionColumn::GetCollatingCoercibility() {
    return m_record.m_collatingCoercibility;
}

DSI::DSICollation* AEUnionColumn::GetCollatingSequence() {
    return &m_record.m_collation;
}

}  // namespace Orvex::SQLEngine
