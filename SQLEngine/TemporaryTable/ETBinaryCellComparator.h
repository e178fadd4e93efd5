// ETBinaryCellComparator: orders binary values byte by byte, a prefix before the longer value.
#pragma once

#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

class ETBinaryCellComparator : public ICellComparator {
public:
    int32_t Compare(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength) override;
};

}  // namespace Orvex::SQLEngine
