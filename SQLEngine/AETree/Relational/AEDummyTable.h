// AEDummyTable: the relation of a query without FROM: one row, no columns, no names.
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

namespace Orvex::SQLEngine {

// Its names are NULL, so no qualifier ever denotes it.
class AEDummyTable : public AETerminalExprT<AENamedRelationalExpr> {
public:
    AEDummyTable() = default;
    AEDummyTable(const AEDummyTable& other) = default;

    void Accept(AENodeVisitor& visitor) override;
    AEDummyTable* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEDummyTable* GetAsDummyTable() const override;
    AEDummyTable* GetAsDummyTable() override;
    uint16_t GetColumnCount() override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;
    void GetCatalogName(Support::orvex_wstring& out_name) override;
    void GetSchemaName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_name) override;
    DSI::IColumn* GetSourceColumn(uint16_t index) override;
};

}  // namespace Orvex::SQLEngine
