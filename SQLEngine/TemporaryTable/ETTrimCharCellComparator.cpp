#include "SQLEngine/TemporaryTable/ETTrimCharCellComparator.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

ETTrimCharCellComparator::ETTrimCharCellComparator(Support::SharedPtr<ICollator> collator,
                                                   Support::EncodingType encoding)
    : m_collator(std::move(collator)) {
    if (!m_collator) {
        ThrowSEInvalidArgument("TemporaryTable\\ETTrimCharCellComparator", __LINE__);
    }
    SetBlankPattern(encoding);
}

void ETTrimCharCellComparator::SetBlankPattern(Support::EncodingType encoding) {
    struct Pattern {
        unsigned char bytes[4];
        uint8_t length;
    };
    static const Pattern kPatterns[] = {
        {{0x20}, 1},                    // UTF-8
        {{0x20, 0x00}, 2},              // UTF-16LE
        {{0x00, 0x20}, 2},              // UTF-16BE
        {{0x20, 0x00, 0x00, 0x00}, 4},  // UTF-32LE
        {{0x00, 0x00, 0x00, 0x20}, 4},  // UTF-32BE
        {{0x20}, 1},                    // latin1
        {{0x20}, 1},                    // cp1252
    };
    m_blankPatternLength = 0;
    if (encoding >= 0 && encoding < static_cast<Support::EncodingType>(std::size(kPatterns))) {
        const Pattern& pattern = kPatterns[encoding];
        std::memcpy(m_blankPattern.data(), pattern.bytes, pattern.length);
        m_blankPatternLength = pattern.length;
    }
}

uint32_t ETTrimCharCellComparator::TrimLength(const void* value, uint32_t length) const {
    const uint32_t width = m_blankPatternLength;
    if (width == 0 || length % width != 0) {
        return length;
    }
    const auto* bytes = static_cast<const unsigned char*>(value);
    while (length != 0 && std::memcmp(bytes + length - width, m_blankPattern.data(), width) == 0) {
        length -= width;
    }
    return length;
}

int32_t ETTrimCharCellComparator::Compare(const void* left, uint32_t leftLength, const void* right,
                                          uint32_t rightLength) {
    return m_collator->Compare(left, TrimLength(left, leftLength), right, TrimLength(right, rightLength));
}

}  // namespace Orvex::SQLEngine
