#include "DSI/DSIColumn.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "Support/ILogger.h"

namespace Orvex::DSI {

using Support::orvex_wstring;

DSIColumn::DSIColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                     Support::AutoPtr<DSIColumnMetadata> in_columnMetadata)
    : m_ownedMetadata(std::move(in_metadata)),
      m_ownedColumnMetadata(std::move(in_columnMetadata)),
      m_metadata(m_ownedMetadata.get()),
      m_columnMetadata(m_ownedColumnMetadata.get()) {}

DSIColumn::DSIColumn(Support::SqlTypeMetadata* in_metadata, DSIColumnMetadata* in_columnMetadata)
    : m_metadata(in_metadata), m_columnMetadata(in_columnMetadata) {}

DSIColumn::~DSIColumn() = default;

uint32_t DSIColumn::GetColumnSize() {
    const uint64_t size = m_metadata->GetColumnSize(m_columnMetadata->m_length);
    return static_cast<uint32_t>(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max()));
}

int32_t DSIColumn::GetSearchable() {
    return m_columnMetadata->m_searchable;
}

void DSIColumn::GetLabel(orvex_wstring& out_label) {
    out_label = m_columnMetadata->m_label;
}

void DSIColumn::GetName(orvex_wstring& out_name) {
    out_name = m_columnMetadata->m_name;
}

void DSIColumn::GetTableName(orvex_wstring& out_tableName) {
    out_tableName = m_columnMetadata->m_tableName;
}

void DSIColumn::GetCatalogName(orvex_wstring& out_catalogName) {
    out_catalogName = m_columnMetadata->m_catalogName;
}

void DSIColumn::GetSchemaName(orvex_wstring& out_schemaName) {
    out_schemaName = m_columnMetadata->m_schemaName;
}

Support::SqlTypeMetadata* DSIColumn::GetMetadata() {
    return m_metadata;
}

DSIColumnMetadata* DSIColumn::GetColumnMetadata() {
    return m_columnMetadata;
}

int32_t DSIColumn::GetUpdatable() {
    return m_columnMetadata->m_updatable;
}

void DSIColumn::LogColumn(Support::ILogger* in_logger) {
    LogNameAndType(in_logger, m_columnMetadata->m_name, *m_metadata);
}

void DSIColumn::LogNameAndType(Support::ILogger* in_logger, const orvex_wstring& name,
                               const Support::SqlTypeMetadata& type) {
    if (in_logger == nullptr || in_logger->GetLogLevel() < Support::LOG_TRACE) {
        return;
    }
    in_logger->LogFunctionEntrance("Orvex::DSI", "DSIColumn", "LogColumn");
    // Names come from data, so they are arguments of a fixed format, never the format itself.
    const std::string nameLine = "\tName: " + name.GetAsEncodedString(Support::ENC_UTF8);
    in_logger->LogTrace("Orvex::DSI", "DSIColumn", "LogColumn", "%s", nameLine.c_str());
    const std::string typeLine = "\tType: " + type.GetTypeName().GetAsEncodedString(Support::ENC_UTF8);
    in_logger->LogTrace("Orvex::DSI", "DSIColumn", "LogColumn", "%s", typeLine.c_str());
}

bool DSIColumn::IsAutoUnique() {
    return m_columnMetadata->m_isAutoUnique;
}

bool DSIColumn::IsCaseSensitive() {
    return m_columnMetadata->m_isCaseSensitive;
}

int32_t DSIColumn::IsNullable() {
    return m_columnMetadata->m_nullable;
}

bool DSIColumn::IsUnnamed() {
    return m_columnMetadata->m_isUnnamed;
}

bool DSIColumn::IsSortable() {
    return m_columnMetadata->m_isSortable;
}

int32_t DSIColumn::GetCollatingCoercibility() {
    return m_columnMetadata->m_collatingCoercibility;
}

DSICollation* DSIColumn::GetCollatingSequence() {
    return &m_columnMetadata->m_collation;
}

}  // namespace Orvex::DSI
