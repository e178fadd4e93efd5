// AEColumnHolder: an IColumn that a column set may own and delete while the column it stands for stays
// owned by the algebra tree; every call is passed on unchanged.
#pragma once

#include "DSI/IColumn.h"

namespace Orvex::SQLEngine {

// The held column must outlive the holder, or be replaced through SetColumn first.
class AEColumnHolder : public DSI::IColumn {
public:
    explicit AEColumnHolder(DSI::IColumn* column) : m_column(column) {}

    DSI::IColumn* GetColumn() const { return m_column; }
    void SetColumn(DSI::IColumn* column) { m_column = column; }

    uint32_t GetColumnSize() override;
    int32_t GetSearchable() override;
    void GetLabel(Support::orvex_wstring& out_label) override;
    void GetName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_tableName) override;
    void GetCatalogName(Support::orvex_wstring& out_catalogName) override;
    void GetSchemaName(Support::orvex_wstring& out_schemaName) override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    int32_t GetUpdatable() override;
    void LogColumn(Support::ILogger* in_logger) override;
    bool IsAutoUnique() override;
    bool IsCaseSensitive() override;
    int32_t IsNullable() override;
    bool IsUnnamed() override;
    bool IsSortable() override;
    int32_t GetCollatingCoercibility() override;
    DSI::DSICollation* GetCollatingSequence() override;

private:
    DSI::IColumn* m_column;
};

}  // namespace Orvex::SQLEngine
