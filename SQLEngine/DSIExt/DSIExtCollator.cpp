#include "SQLEngine/DSIExt/DSIExtCollator.h"

#include <algorithm>
#include <cstring>

#include "Support/EncodingInfo.h"

namespace Orvex::SQLEngine {

namespace {

uint32_t ReadUnit(const unsigned char* bytes, uint8_t width, bool bigEndian) {
    uint32_t unit = 0;
    for (uint8_t i = 0; i < width; ++i) {
        const uint8_t shift = static_cast<uint8_t>(8 * (bigEndian ? width - 1 - i : i));
        unit |= static_cast<uint32_t>(bytes[i]) << shift;
    }
    return unit;
}

// Surrogates (D800-DFFF) stand for code points above FFFF, so they must sort after E000-FFFF: moving
// the two ranges past each other gives UTF-16 text the code-point order UTF-8 bytes have.
uint32_t CodePointRank(uint32_t unit) {
    if (unit >= 0xE000 && unit <= 0xFFFF) {
        return unit - 0x800;
    }
    if (unit >= 0xD800 && unit < 0xE000) {
        return unit + 0x2000;
    }
    return unit;
}

int32_t CompareBytes(const unsigned char* left, uint32_t leftLength, const unsigned char* right,
                     uint32_t rightLength) {
    const uint32_t common = std::min(leftLength, rightLength);
    if (common != 0) {
        const int result = std::memcmp(left, right, common);
        if (result != 0) {
            return result < 0 ? -1 : 1;
        }
    }
    return leftLength == rightLength ? 0 : (leftLength < rightLength ? -1 : 1);
}

}  // namespace

DSIExtCollator::DSIExtCollator(Support::EncodingType encoding) {
    uint8_t lowBytePosition = 0;
    Support::EncodingInfo::GetCodeUnitLayout(encoding, m_unitWidth, lowBytePosition);
    m_bigEndian = lowBytePosition != 0;
}

int32_t DSIExtCollator::Compare(const void* left, uint32_t leftLength, const void* right,
                                uint32_t rightLength) {
    const auto* l = static_cast<const unsigned char*>(left);
    const auto* r = static_cast<const unsigned char*>(right);
    if (m_unitWidth == 1) {
        return CompareBytes(l, leftLength, r, rightLength);
    }
    const uint32_t leftUnits = leftLength / m_unitWidth;
    const uint32_t rightUnits = rightLength / m_unitWidth;
    const uint32_t common = std::min(leftUnits, rightUnits);
    for (uint32_t i = 0; i < common; ++i) {
        const uint32_t a = ReadUnit(l + size_t{i} * m_unitWidth, m_unitWidth, m_bigEndian);
        const uint32_t b = ReadUnit(r + size_t{i} * m_unitWidth, m_unitWidth, m_bigEndian);
        if (a != b) {
            return CodePointRank(a) < CodePointRank(b) ? -1 : 1;
        }
    }
    if (leftUnits != rightUnits) {
        return leftUnits < rightUnits ? -1 : 1;
    }
    const uint32_t done = common * m_unitWidth;
    return CompareBytes(l + done, leftLength - done, r + done, rightLength - done);
}

}  // namespace Orvex::SQLEngine
