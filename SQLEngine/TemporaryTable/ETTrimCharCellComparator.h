// ETTrimCharCellComparator: compares character values through a collator with their trailing blanks
// given no weight, as index keys need.
#pragma once

#include <array>

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/EncodingType.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETTrimCharCellComparator : public ICellComparator {
public:
    // SEInvalidArgumentException "InvalidArgument" for an empty collator.
    ETTrimCharCellComparator(Support::SharedPtr<ICollator> collator, Support::EncodingType encoding);

    // The collator's answer on both values without their trailing blanks.
    int32_t Compare(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength) override;

    // The length of the value without its trailing blanks: only whole blanks of the encoding at the
    // very end go. An encoding without a blank trims nothing, and a ragged tail (a length that is no
    // whole number of blanks) ends the trimming, so no byte outside the value is ever read.
    uint32_t TrimLength(const void* value, uint32_t length) const;

private:
    // The space character as the encoding writes it; none for encodings beyond the Unicode forms,
    // latin1 and cp1252.
    void SetBlankPattern(Support::EncodingType encoding);

    Support::SharedPtr<ICollator> m_collator;
    std::array<unsigned char, 4> m_blankPattern{};
    uint8_t m_blankPatternLength = 0;
};

}  // namespace Orvex::SQLEngine
