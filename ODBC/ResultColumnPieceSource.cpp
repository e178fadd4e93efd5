#include "ODBC/ResultColumnPieceSource.h"

namespace Orvex::ODBC {

ResultColumnPieceSource::~ResultColumnPieceSource() = default;

Support::SqlData& ResultColumnPieceSource::GetPiece(int64_t offset, int64_t maxSize) {
    return Retrieve(offset, maxSize);
}

}  // namespace Orvex::ODBC
