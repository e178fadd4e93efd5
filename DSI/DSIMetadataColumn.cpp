#include "DSI/DSIMetadataColumn.h"

#include <utility>

namespace Orvex::DSI {

DSIMetadataColumn::DSIMetadataColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                                     Support::AutoPtr<DSIColumnMetadata> in_columnMetadata,
                                     int32_t in_columnTag, int32_t in_columnDataKind)
    : DSIColumn(std::move(in_metadata), std::move(in_columnMetadata)),
      m_columnTag(in_columnTag),
      m_columnDataKind(in_columnDataKind) {}

DSIMetadataColumn::~DSIMetadataColumn() = default;

}  // namespace Orvex::DSI
