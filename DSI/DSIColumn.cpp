#include "DSI/DSIColumn.h"

#include <utility>

namespace Orvex::DSI {

DSIColumn::DSIColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                     Support::AutoPtr<DSIColumnMetadata> in_columnMetadata)
    : m_metadata(std::move(in_metadata)), m_columnMetadata(std::move(in_columnMetadata)) {}

DSIColumn::~DSIColumn() = default;

}  // namespace Orvex::DSI
