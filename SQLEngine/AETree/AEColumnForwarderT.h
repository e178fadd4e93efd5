// AEColumnForwarderT: an IColumn that passes every question but the log line on to another column.
// Wrappers, column references and proxies differ only in which column that is and in the few answers
// they give themselves, so those are all they write.
#pragma once

#include <cstdint>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex::SQLEngine {

// Base is DSI::IColumn or a node class that is one; the node's first base stays AENode.
template <class Base>
class AEColumnForwarderT : public Base {
public:
    using Base::Base;

    uint32_t GetColumnSize() override;
    int32_t GetSearchable() override;
    void GetLabel(Support::orvex_wstring& out_label) override;
    void GetName(Support::orvex_wstring& out_name) override;
    const Support::orvex_wstring& ReadName() override;
    void GetTableName(Support::orvex_wstring& out_tableName) override;
    void GetCatalogName(Support::orvex_wstring& out_catalogName) override;
    void GetSchemaName(Support::orvex_wstring& out_schemaName) override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    int32_t GetUpdatable() override;
    bool IsAutoUnique() override;
    bool IsCaseSensitive() override;
    int32_t IsNullable() override;
    bool IsUnnamed() override;
    bool IsSortable() override;
    int32_t GetCollatingCoercibility() override;
    DSI::DSICollation* GetCollatingSequence() override;

private:
    // Asked afresh on every call, so a column that changes what it stands for is followed.
    virtual DSI::IColumn* GetForwardedColumn() const = 0;
};

extern template class AEColumnForwarderT<DSI::IColumn>;
extern template class AEColumnForwarderT<AETerminalExprT<AEValueExpr>>;

}  // namespace Orvex::SQLEngine
