#include "SQLEngine/ETree/Value/ETAddCharFunctor.h"

#include <cstring>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticOps.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {

bool ConcatenationEndsInZeroUnit(const uint8_t* bytes, uint32_t length, uint32_t unitWidth) {
    if (length < unitWidth) {
        return false;
    }
    for (uint32_t i = length - unitWidth; i < length; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ETAddCharFunctor::Concatenate(ETDataRequest& left, ETDataRequest& right, ETDataRequest& result,
                                   uint32_t unitWidth) {
    Support::SqlData* leftData = left.GetSqlData();
    Support::SqlData* rightData = right.GetSqlData();
    if (leftData->IsNull() || rightData->IsNull()) {
        return ETArithmeticOps::SetNull(result);
    }
    const uint8_t* leftBytes = static_cast<const uint8_t*>(leftData->GetBuffer());
    uint32_t leftLength = leftData->GetLength();
    if (ConcatenationEndsInZeroUnit(leftBytes, leftLength, unitWidth)) {
        leftLength -= unitWidth;
    }
    const uint32_t rightLength = rightData->GetLength();
    // Added in 64 bits: a 32-bit sum could wrap, and a short buffer would then take the whole copy.
    const uint64_t total = uint64_t{leftLength} + rightLength;
    if (total > UINT32_MAX) {
        ETArithmeticOps::ThrowRangeError(ET_ARITHMETIC_ADD);
    }
    Support::SqlData* resultData = result.GetSqlData();
    resultData->SetLength(static_cast<uint32_t>(total));
    if (resultData->GetLength() != total) {
        // A fixed-size cell ignores the length: it cannot take a character value.
        ThrowSEInvalidArgument("ETree\\Value\\ETAddCharFunctor", __LINE__);
    }
    // Asked after SetLength, which may have replaced the buffer.
    uint8_t* out = static_cast<uint8_t*>(resultData->GetBuffer());
    if (leftLength != 0) {
        std::memcpy(out, leftBytes, leftLength);
    }
    if (rightLength != 0) {
        std::memcpy(out + leftLength, rightData->GetBuffer(), rightLength);
    }
    return false;
}

}  // namespace Orvex::SQLEngine
