// AETable: a base table, read through the table object the data engine opened for it.
#pragma once

#include <cstdint>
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
    // Whether both nodes read one stored table, whatever correlation names either carries: a statement
    // that writes a table must know every reading of it, "FROM w x" as much as "FROM w".
    bool ReadsSameTableAs(const AETable& other) const;
    // Whether a table node of the tree reads this node's stored table, under whatever name.
    bool IsReadIn(AENode* tree) const;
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
    // The node's holders, made once and never moved, so their addresses hold. A narrow table's live
    // inside the node: a join copies every table node, and a block apart for the holders made one
    // allocation in four of a join's clone.
    class ColumnHolders {
    public:
        ColumnHolders() = default;
        ColumnHolders(const ColumnHolders&) = delete;
        ColumnHolders& operator=(const ColumnHolders&) = delete;
        ~ColumnHolders();

        // For a node that has none yet; columnAt(i) gives the column of holder i and may throw.
        template <class ColumnAt>
        void Fill(uint16_t count, ColumnAt columnAt);
        uint16_t GetCount() const { return m_count; }
        AEColumnHolder& operator[](uint16_t index) { return m_holders[index]; }
        const AEColumnHolder& operator[](uint16_t index) const { return m_holders[index]; }

    private:
        static constexpr uint16_t kInlineCount = 8;

        AEColumnHolder* m_holders = nullptr;
        uint16_t m_count = 0;
        std::vector<AEColumnHolder> m_wide;
        alignas(AEColumnHolder) unsigned char m_inline[kInlineCount * sizeof(AEColumnHolder)];
    };

    void BuildColumns();

    Support::SharedPtr<DSIExtResultSet> m_table;
    ColumnHolders m_columns;
};

}  // namespace Orvex::SQLEngine
