// DSIExtCollator: the binary collation, in code-point order whatever the values' encoding.
#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "Support/EncodingType.h"
#include "Support/UnsafeSharedObjectT.h"

namespace Orvex::SQLEngine {

// Comparing bytes would order UTF-16LE text by the low byte first (U+0100 before "A"), so wide
// values are compared as whole 16- or 32-bit code units read in their own byte order. Narrow and
// wide text must order alike, so UTF-16 units are ranked by the code points they belong to.
class DSIExtCollator : public Support::UnsafeSharedObjectT<ICollator> {
public:
    explicit DSIExtCollator(Support::EncodingType encoding = Support::ENC_UTF8);

    // On an equal common prefix the shorter value sorts first. A trailing part of a code unit (a
    // length that is no whole number of units) is compared byte by byte after the whole units.
    int32_t Compare(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength) override;

private:
    uint8_t m_unitWidth;
    bool m_bigEndian;
};

}  // namespace Orvex::SQLEngine
