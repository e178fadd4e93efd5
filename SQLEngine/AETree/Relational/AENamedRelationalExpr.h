// AENamedRelationalExpr: the base of the relations a query refers to by name (base table, derived
// table, the one-row table): correlation name, derived column names, qualifier test and column lookup.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/QualifiedColumnNameView.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AERenamedColumn;

// Catalog, schema and table (or correlation) name by which a relation is referred to.
struct QualifiedTableName {
    Support::orvex_wstring m_catalogName;
    Support::orvex_wstring m_schemaName;
    Support::orvex_wstring m_tableName;
};

class AENamedRelationalExpr : public AERelationalExpr {
public:
    ~AENamedRelationalExpr() override;

    AENamedRelationalExpr* Clone() const override = 0;

    // Column i under its derived name once OverrideColumnNames has run; the source's otherwise.
    DSI::IColumn* GetColumn(uint16_t index) override;
    bool IsNamedRelationalExpr() const override;
    const AENamedRelationalExpr* GetAsNamedRelationalExpr() const override;
    AENamedRelationalExpr* GetAsNamedRelationalExpr() override;
    // An empty column part throws "InvalidArgument"; a qualifier naming this relation whose column is
    // missing throws "ColumnNotFound"; an unqualified miss answers false so other relations are tried.
    bool FindQColumn(const QualifiedColumnName& name, bool caseSensitive, AEColumnInfo& out_info) override;

    virtual void GetCatalogName(Support::orvex_wstring& out_name) = 0;
    virtual void GetSchemaName(Support::orvex_wstring& out_name) = 0;
    virtual void GetTableName(Support::orvex_wstring& out_name) = 0;
    // Column i as the source gives it, without derived names; the source keeps owning it.
    virtual DSI::IColumn* GetSourceColumn(uint16_t index) = 0;

    // A NULL name removes the correlation name.
    void SetCorrelationName(const Support::orvex_wstring& name);
    const Support::orvex_wstring& GetCorrelationName() const { return m_correlationName; }
    void GetQualifiedName(QualifiedTableName& out_name);
    // Whether the name's catalog, schema and table parts denote this relation; the table part must be
    // given ("InvalidArgument" otherwise). The column part is not looked at.
    bool MatchesQualifier(const QualifiedColumnNameView& name, bool caseSensitive);
    // Renames every output column; needs a correlation name, one name per column and no name twice.
    // Every check comes before the first change. A relation is renamed once: a second call throws
    // "InvalidOperation".
    void OverrideColumnNames(const std::vector<Support::orvex_wstring>& names, bool caseSensitive);

protected:
    AENamedRelationalExpr();
    // The copy keeps the correlation name and the derived column names; the concrete class's copy
    // constructor applies them again (ReapplyColumnNames) once its own source exists.
    AENamedRelationalExpr(const AENamedRelationalExpr& other);
    void ReapplyColumnNames();

private:
    void BuildColumnOverrides();

    Support::orvex_wstring m_correlationName;
    std::vector<Support::orvex_wstring> m_overrideNames;
    std::vector<Support::AutoPtr<AERenamedColumn>> m_columnOverrides;
};

}  // namespace Orvex::SQLEngine
