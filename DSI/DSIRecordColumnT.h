// DSIRecordColumnT: a column that answers every question from one type description and one attribute
// record. Column, the class deriving from it, says where the two are kept (`TypeRecord()` and
// `ColumnRecord()`), so a column that holds them inside itself carries no pointers to them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::DSI {

template <class Column>
class DSIRecordColumnT : public IColumn {
public:
    // Saturates at the largest 32-bit size.
    uint32_t GetColumnSize() override {
        const uint64_t size = Type().GetColumnSize(Record().m_length);
        return static_cast<uint32_t>(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max()));
    }
    int32_t GetSearchable() override { return Record().m_searchable; }
    void GetLabel(Support::orvex_wstring& out_label) override { out_label = Record().m_label; }
    void GetName(Support::orvex_wstring& out_name) override { out_name = Record().m_name; }
    const Support::orvex_wstring& ReadName() override { return Record().m_name; }
    void GetTableName(Support::orvex_wstring& out_tableName) override {
        out_tableName = Record().m_tableName;
    }
    void GetCatalogName(Support::orvex_wstring& out_catalogName) override {
        out_catalogName = Record().m_catalogName;
    }
    void GetSchemaName(Support::orvex_wstring& out_schemaName) override {
        out_schemaName = Record().m_schemaName;
    }
    Support::SqlTypeMetadata* GetMetadata() override { return &Type(); }
    DSIColumnMetadata* GetColumnMetadata() override { return &Record(); }
    int32_t GetUpdatable() override { return Record().m_updatable; }
    // At trace level: an entrance line, then the name and the type name, each as literal text.
    void LogColumn(Support::ILogger* in_logger) override {
        if (in_logger == nullptr || in_logger->GetLogLevel() < Support::LOG_TRACE) {
            return;
        }
        in_logger->LogFunctionEntrance("Orvex::DSI", "DSIColumn", "LogColumn");
        // Names come from data, so they are arguments of a fixed format, never the format itself.
        const std::string nameLine = "\tName: " + Record().m_name.GetAsEncodedString(Support::ENC_UTF8);
        in_logger->LogTrace("Orvex::DSI", "DSIColumn", "LogColumn", "%s", nameLine.c_str());
        const std::string typeLine = "\tType: " + Type().GetTypeName().GetAsEncodedString(Support::ENC_UTF8);
        in_logger->LogTrace("Orvex::DSI", "DSIColumn", "LogColumn", "%s", typeLine.c_str());
    }
    bool IsAutoUnique() override { return Record().m_isAutoUnique; }
    bool IsCaseSensitive() override { return Record().m_isCaseSensitive; }
    int32_t IsNullable() override { return Record().m_nullable; }
    bool IsUnnamed() override { return Record().m_isUnnamed; }
    bool IsSortable() override { return Record().m_isSortable; }
    int32_t GetCollatingCoercibility() override { return Record().m_collatingCoercibility; }
    DSICollation* GetCollatingSequence() override { return &Record().m_collation; }

private:
    Support::SqlTypeMetadata& Type() { return static_cast<Column*>(this)->TypeRecord(); }
    DSIColumnMetadata& Record() { return static_cast<Column*>(this)->ColumnRecord(); }
};

}  // namespace Orvex::DSI
