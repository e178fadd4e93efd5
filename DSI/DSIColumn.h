// DSIColumn: a result column over an owned SQL type description and an owned attribute record.
#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIRecordColumnT.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::DSI {

class DSIColumn : public DSIRecordColumnT<DSIColumn> {
public:
    // Takes both: neither may be null.
    DSIColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
              Support::AutoPtr<DSIColumnMetadata> in_columnMetadata);
    ~DSIColumn() override;

    DSIColumn(const DSIColumn&) = delete;
    DSIColumn& operator=(const DSIColumn&) = delete;

private:
    friend class DSIRecordColumnT<DSIColumn>;

    Support::SqlTypeMetadata& TypeRecord() { return *m_metadata; }
    DSIColumnMetadata& ColumnRecord() { return *m_columnMetadata; }

    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    Support::AutoPtr<DSIColumnMetadata> m_columnMetadata;
};

}  // namespace Orvex::DSI
