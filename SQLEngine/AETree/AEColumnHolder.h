// AEColumnHolder: an IColumn that a column set may own and delete while the column it stands for stays
// owned by the algebra tree; every call is passed on unchanged.
#pragma once

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEColumnForwarderT.h"

namespace Orvex::SQLEngine {

// The held column must outlive the holder, or be replaced through SetColumn first.
class AEColumnHolder final : public AEColumnForwarderT<DSI::IColumn> {
public:
    explicit AEColumnHolder(DSI::IColumn* column) : m_column(column) {}

    DSI::IColumn* GetColumn() const { return m_column; }
    void SetColumn(DSI::IColumn* column) { m_column = column; }

    void LogColumn(Support::ILogger* in_logger) override;

private:
    DSI::IColumn* GetForwardedColumn() const override { return m_column; }

    DSI::IColumn* m_column;
};

}  // namespace Orvex::SQLEngine
