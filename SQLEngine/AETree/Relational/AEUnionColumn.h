// AEUnionColumn: a result column of a union that holds its type and attributes itself, so that making
// or copying one is a single allocation (a VALUES list has a union, and so these columns, per row).
#pragma once

#include "DSI/DSIColumn.h"
#include "DSI/DSIColumnMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class AEUnionColumn : public DSI::DSIColumn {
public:
    AEUnionColumn(const Support::SqlTypeMetadata& type, const DSI::DSIColumnMetadata& record);
    ~AEUnionColumn() override;

private:
    Support::SqlTypeMetadata m_type;
    DSI::DSIColumnMetadata m_record;
};

}  // namespace Orvex::SQLEngine
