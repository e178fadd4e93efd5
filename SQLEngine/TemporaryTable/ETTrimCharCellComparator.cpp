#include "SQLEngine/TemporaryTable/ETTrimCharCellComparator.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

ETTrimCharCellComparator::ETTrimCharCellComparator(Support::SharedPtr<ICollator> collator,
                                                   Support::EncodingType encoding)
    : m_collator(std::move(collator)) {
    if (!m_collator) {
        ThrowSEInvalidArgument("TemporaryTable\\ETTrimCharCellComparator", __LINE__);
    }
    m_leftTrimmer = Support::TrailingBlankTrimmer::Create(encoding);
    m_rightTrimmer = Support::TrailingBlankTrimmer::Create(encoding);
}

uint32_t ETTrimCharCellComparator::TrimLength(const void* value, uint32_t length) {
    return m_leftTrimmer->TrimBytes(value, length).second;
}

int32_t ETTrimCharCellComparator::Compare(const void* left, uint32_t leftLength, const void* right,
                                          uint32_t rightLength) {
    const Support::TrailingBlankTrimmer::Result l = m_leftTrimmer->TrimBytes(left, leftLength);
    const Support::TrailingBlankTrimmer::Result r = m_rightTrimmer->TrimBytes(right, rightLength);
    return m_collator->Compare(l.first, l.second, r.first, r.second);
}

}  // namespace Orvex::SQLEngine
