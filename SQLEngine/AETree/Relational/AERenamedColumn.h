// AERenamedColumn: an output column under the name a derived column list gives it; everything but the
// name is the wrapped column's.
#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEColumnForwarderT.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// The wrapped column belongs to the relation's source and is never deleted through the wrapper.
class AERenamedColumn : public AEColumnForwarderT<DSI::IColumn> {
public:
    AERenamedColumn(DSI::IColumn* column, const Support::orvex_wstring& name);

    void GetLabel(Support::orvex_wstring& out_label) override;
    void GetName(Support::orvex_wstring& out_name) override;
    const Support::orvex_wstring& ReadName() override;
    // The wrapper's own copy of the record, carrying the new name.
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    void LogColumn(Support::ILogger* in_logger) override;
    bool IsUnnamed() override;

private:
    DSI::IColumn* GetForwardedColumn() const override { return m_column; }

    DSI::IColumn* m_column;
    Support::orvex_wstring m_name;
    DSI::DSIColumnMetadata m_columnMetadata;
};

}  // namespace Orvex::SQLEngine
