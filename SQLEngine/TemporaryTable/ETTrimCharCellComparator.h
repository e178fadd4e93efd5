// ETTrimCharCellComparator: compares character values through a collator with their trailing spaces
// and tabs given no weight, as index keys need.
#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/TrailingBlankTrimmer.h"

namespace Orvex::SQLEngine {

// The blanks dropped are exactly those the engine's character comparisons drop (the same trimmer, in
// whole code units of the encoding), so two keys an index counts equal are the keys a comparison
// counts equal, and a seek or an indexed join selects the rows of the comparison it stands for. For
// encodings that trim through the string converter, a comparator must not be shared between threads.
class ETTrimCharCellComparator : public ICellComparator {
public:
    // SEInvalidArgumentException "InvalidArgument" for an empty collator.
    ETTrimCharCellComparator(Support::SharedPtr<ICollator> collator, Support::EncodingType encoding);

    // The collator's answer on both values without their trailing blanks.
    int32_t Compare(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength) override;

    // The length in bytes of the value without its trailing blanks, as Compare gives it to the collator.
    uint32_t TrimLength(const void* value, uint32_t length);

private:
    Support::SharedPtr<ICollator> m_collator;
    // One per side: a converting trimmer's result lives in the trimmer until its next use.
    Support::AutoPtr<Support::TrailingBlankTrimmer> m_leftTrimmer;
    Support::AutoPtr<Support::TrailingBlankTrimmer> m_rightTrimmer;
};

}  // namespace Orvex::SQLEngine
