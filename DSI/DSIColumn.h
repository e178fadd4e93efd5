// DSIColumn: a result column over an owned SQL type description and an owned attribute record.
#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::DSI {

class DSIColumn : public IColumn {
public:
    // Takes both: neither may be null.
    DSIColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
              Support::AutoPtr<DSIColumnMetadata> in_columnMetadata);
    ~DSIColumn() override;

    DSIColumn(const DSIColumn&) = delete;
    DSIColumn& operator=(const DSIColumn&) = delete;

    // Saturates at the largest 32-bit size.
    uint32_t GetColumnSize() override;
    int32_t GetSearchable() override;
    void GetLabel(Support::orvex_wstring& out_label) override;
    void GetName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_tableName) override;
    void GetCatalogName(Support::orvex_wstring& out_catalogName) override;
    void GetSchemaName(Support::orvex_wstring& out_schemaName) override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSIColumnMetadata* GetColumnMetadata() override;
    int32_t GetUpdatable() override;
    // At trace level: an entrance line, then the name and the type name, each as literal text.
    void LogColumn(Support::ILogger* in_logger) override;
    // The same lines for a column that holds its records some other way.
    static void LogNameAndType(Support::ILogger* in_logger, const Support::orvex_wstring& name,
                               const Support::SqlTypeMetadata& type);
    bool IsAutoUnique() override;
    bool IsCaseSensitive() override;
    int32_t IsNullable() override;
    bool IsUnnamed() override;
    bool IsSortable() override;
    int32_t GetCollatingCoercibility() override;
    DSICollation* GetCollatingSequence() override;

protected:
    // For a column that holds both records itself, so that it costs one allocation: they are borrowed
    // here, and the column's own members outlive every use of them.
    DSIColumn(Support::SqlTypeMetadata* in_metadata, DSIColumnMetadata* in_columnMetadata);

private:
    // Null when the records are borrowed.
    Support::AutoPtr<Support::SqlTypeMetadata> m_ownedMetadata;
    Support::AutoPtr<DSIColumnMetadata> m_ownedColumnMetadata;
    Support::SqlTypeMetadata* m_metadata;
    DSIColumnMetadata* m_columnMetadata;
};

}  // namespace Orvex::DSI
