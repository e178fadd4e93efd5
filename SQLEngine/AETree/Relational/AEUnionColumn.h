// AEUnionColumn: a result column of a union that holds its type and attributes itself, so that making
// or copying one allocates no records apart (a VALUES list has a union, and so these columns, per row).
#pragma once

#include "DSI/DSIColumn.h"
#include "DSI/DSIColumnMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class AEUnionColumn : public DSI::DSIColumn {
public:
    AEUnionColumn(const Support::SqlTypeMetadata& type, const DSI::DSIColumnMetadata& record);
    // Copies both records; the copy borrows nothing from the other column.
    AEUnionColumn(const AEUnionColumn& other);
    ~AEUnionColumn() override;

private:
    Support::SqlTypeMetadata m_type;
    DSI::DSIColumnMetadata m_record;
};

}  // namespace Orvex::SQLEngine
