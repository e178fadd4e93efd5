#include "ODBC/ResultCursor.h"

namespace Orvex::ODBC {

ResultCursor::~ResultCursor() = default;

}  // namespace Orvex::ODBC
