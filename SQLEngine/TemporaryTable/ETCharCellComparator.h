// ETCharCellComparator: orders character values through the collator of their column.
#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETCharCellComparator : public ICellComparator {
public:
    // SEInvalidArgumentException "InvalidArgument" for an empty collator.
    explicit ETCharCellComparator(Support::SharedPtr<ICollator> collator);

    int32_t Compare(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength) override;

private:
    Support::SharedPtr<ICollator> m_collator;
};

}  // namespace Orvex::SQLEngine
