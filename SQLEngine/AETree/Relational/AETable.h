// AETable: a base table, read through the table object the data engine opened for it.
#pragma once

#include <vector>

#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

// The table object is shared with the data engine and with copies; the node's columns are holders
// over the table's own columns, so replacing the table keeps every column reference valid.
class AETable : public AETerminalExprT<AENamedRelationalExpr> {
public:
    // A null table throws "InvalidArgument"; a table without a column list throws "InvalidAET".
    explicit AETable(Support::SharedPtr<DSIExtResultSet> table);
    AETable(const AETable& other);
    ~AETable() override;

    void Accept(AENodeVisitor& visitor) override;
    AETable* Clone() const override;
    AENodeType GetNodeType() const override;
    // "AETable: " and the dotted name; a correlation name stands alone.
    Support::orvex_wstring GetLogString() const override;
    // Equal names (table, schema, catalog); the table objects may differ.
    bool IsEqualIgnoringChildren(const AENode* other) const override;
    const AETable* GetAsTable() const override;
    AETable* GetAsTable() override;
    uint16_t GetColumnCount() override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;
    // The table's own list.
    IIndexMetadataList* GetIndexMetadataList() override;
    // A correlation name hides the table's catalog and schema (they answer empty).
    void GetCatalogName(Support::orvex_wstring& out_name) override;
    void GetSchemaName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_name) override;
    DSI::IColumn* GetSourceColumn(uint16_t index) override;

    Support::SharedPtr<DSIExtResultSet> GetTable() const { return m_table; }
    // The new table must have as many columns as the node ("InvalidArgument" otherwise); the holders
    // are re-pointed, none is made or destroyed.
    void SetTable(Support::SharedPtr<DSIExtResultSet> table);

private:
    void BuildColumns();

    Support::SharedPtr<DSIExtResultSet> m_table;
    // One block for all holders: built once per node and never resized, so their addresses hold.
    std::vector<AEColumnHolder> m_columns;
};

}  // namespace Orvex::SQLEngine
