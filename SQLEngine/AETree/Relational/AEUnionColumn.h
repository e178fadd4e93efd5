// AEUnionColumn: a result column of a union that holds its type and attributes itself, so that making
// or copying one allocates no records apart (a VALUES list has a union, and so these columns, per row).
// It keeps no pointers to its own members: a row's clone writes every byte of it.
#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIRecordColumnT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class AEUnionColumn final : public DSI::DSIRecordColumnT<AEUnionColumn> {
public:
    AEUnionColumn(const Support::SqlTypeMetadata& type, const DSI::DSIColumnMetadata& record);
    // Copies both records; the copy borrows nothing from the other column.
    AEUnionColumn(const AEUnionColumn& other) = default;
    AEUnionColumn& operator=(const AEUnionColumn&) = delete;
    ~AEUnionColumn() override;

private:
    friend class DSI::DSIRecordColumnT<AEUnionColumn>;

    Support::SqlTypeMetadata& TypeRecord() { return m_type; }
    DSI::DSIColumnMetadata& ColumnRecord() { return m_record; }

    Support::SqlTypeMetadata m_type;
    DSI::DSIColumnMetadata m_record;
};

}  // namespace Orvex::SQLEngine
