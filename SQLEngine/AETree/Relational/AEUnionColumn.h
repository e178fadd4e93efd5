// AEUnionColumn: a result column of a union that holds its type and attributes itself, so that making
// or copying one allocates no records apart (a VALUES list has a union, and so these columns, per row).
// It answers from its own members rather than through a general column's pointers to them: a row's
// clone writes every byte of it.
#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class AEUnionColumn final : public DSI::IColumn {
public:
    AEUnionColumn(const Support::SqlTypeMetadata& type, const DSI::DSIColumnMetadata& record);
    // Copies both records; the copy borrows nothing from the other column.
    AEUnionColumn(const AEUnionColumn& other) = default;
    AEUnionColumn& operator=(const AEUnionColumn&) = delete;
    ~AEUnionColumn() override;

    // Saturates at the largest 32-bit size.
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
    Support::SqlTypeMetadata m_type;
    DSI::DSIColumnMetadata m_record;
};

}  // namespace Orvex::SQLEngine
