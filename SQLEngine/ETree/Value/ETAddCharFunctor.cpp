#include "SQLEngine/ETree/Value/ETAddCharFunctor.h"

#include <string>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticOps.h"
#include "SQLEngine/ETree/Value/ETStringFns.h"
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
    std::string bytes(reinterpret_cast<const char*>(leftBytes), leftLength);
    bytes.append(static_cast<const char*>(rightData->GetBuffer()), rightLength);
    // Served by the request's offset and size, as a long value is read in pieces.
    return ETString::WritePiece(bytes.data(), bytes.size(), result);
}

}  // namespace Orvex::SQLEngine
