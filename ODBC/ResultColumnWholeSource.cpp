#include "ODBC/ResultColumnWholeSource.h"

namespace Orvex::ODBC {

ResultColumnWholeSource::~ResultColumnWholeSource() = default;

Support::SqlData& ResultColumnWholeSource::GetPiece(int64_t offset, int64_t) {
    return Retrieve(offset, -1);
}

}  // namespace Orvex::ODBC
