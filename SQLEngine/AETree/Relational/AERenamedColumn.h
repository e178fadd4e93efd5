// AERenamedColumn: an output column under the name a derived column list gives it; everything but the
// name is the wrapped column's.
#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// The wrapped column belongs to the relation's source and is never deleted through the wrapper.
class AERenamedColumn : public DSI::IColumn {
public:
    AERenamedColumn(DSI::IColumn* column, const Support::orvex_wstring& name);

    uint32_t GetColumnSize() override;
    int32_t GetSearchable() override;
    void GetLabel(Support::orvex_wstring& out_label) override;
    void GetName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_tableName) override;
    void GetCatalogName(Support::orvex_wstring& out_catalogName) override;
    void GetSchemaName(Support::orvex_wstring& out_schemaName) override;
    Support::SqlTypeMetadata* GetMetadata() override;
    // The wrapper's own copy of the record, carrying the new name.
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
    Support::orvex_wstring m_name;
    DSI::DSIColumnMetadata m_columnMetadata;
};

}  // namespace Orvex::SQLEngine
