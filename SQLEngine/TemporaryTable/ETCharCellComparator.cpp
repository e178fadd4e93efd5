#include "SQLEngine/TemporaryTable/ETCharCellComparator.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

ETCharCellComparator::ETCharCellComparator(Support::SharedPtr<ICollator> collator)
    : m_collator(std::move(collator)) {
    if (!m_collator) {
        ThrowSEInvalidArgument("TemporaryTable\\ETCharCellComparator", __LINE__);
    }
}

int32_t ETCharCellComparator::Compare(const void* left, uint32_t leftLength, const void* right,
                                      uint32_t rightLength) {
    return m_collator->Compare(left, leftLength, right, rightLength);
}

}  // namespace Orvex::SQLEngine
