#include "SQLEngine/ETree/Statement/ETColumnWriter.h"

#include "DSI/DSIDriverSingleton.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {
// The data store's property that holds the long-data piece size.
constexpr int32_t kLongDataPieceSizeKey = 9;
}  // namespace

int64_t GetColumnWritePieceSize(Support::SqlTypeMetadata* type) {
    const int32_t pieceSize = DSI::GetDSIDriverCachedProperty(kLongDataPieceSizeKey);
    return type->IsLong() && pieceSize > 0 ? pieceSize : -1;
}

void ThrowColumnValueTruncated(int64_t rowNumber, int32_t columnNumber) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::RightDataTruncation, rowNumber, columnNumber));
}

}  // namespace Orvex::SQLEngine
