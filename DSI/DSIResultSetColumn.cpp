#include "DSI/DSIResultSetColumn.h"

namespace Orvex::DSI {

DSIResultSetColumn::~DSIResultSetColumn() = default;

}  // namespace Orvex::DSI
