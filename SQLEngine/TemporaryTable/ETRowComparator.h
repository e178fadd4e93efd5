// ETRowComparator: applies a key set to two rows lying in row blocks.
#pragma once

#include <cstdint>
#include <cstring>

#include "DSI/TemporaryTable/CellLayout.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

// A row is named by its byte offset from a base (the start of its block); the caller sets both bases
// before each use. Cells are compared in place: no value objects, one virtual call per key column.
class ETRowComparator {
public:
    explicit ETRowComparator(const ETKeySet& keySet) : m_keySet(&keySet) {}

    void SetLeftBase(const uint8_t* base) { m_leftBase = base; }
    void SetRightBase(const uint8_t* base) { m_rightBase = base; }

    // A strict weak order: direction and NULL placement as the key set says.
    bool Less(uint64_t leftRow, uint64_t rightRow) const { return Compare(leftRow, rightRow) < 0; }

    // The same order in one pass over the keys: -1 when the left row comes first, 1 when the right
    // one does, 0 when neither does. A merge that must also tell equal rows apart asks once.
    int32_t Compare(uint64_t leftRow, uint64_t rightRow) const {
        const uint8_t* left = m_leftBase + leftRow;
        const uint8_t* right = m_rightBase + rightRow;
        if (left == right) {
            return 0;
        }
        for (const ETKeySet::Entry& entry : m_keySet->GetEntries()) {
            const int32_t order =
                CompareCells(entry, left + entry.m_columnOffset, right + entry.m_columnOffset);
            if (order != 0) {
                return (order < 0) == entry.m_isAscending ? -1 : 1;
            }
        }
        return 0;
    }

    // NULL equals NULL; direction and NULL placement play no part.
    bool Equals(uint64_t leftRow, uint64_t rightRow) const {
        const uint8_t* left = m_leftBase + leftRow;
        const uint8_t* right = m_rightBase + rightRow;
        for (const ETKeySet::Entry& entry : m_keySet->GetEntries()) {
            if (CompareCells(entry, left + entry.m_columnOffset, right + entry.m_columnOffset) != 0) {
                return false;
            }
        }
        return true;
    }

private:
    // In ascending terms: negative when the left cell comes first under an ascending key, so that a
    // descending key only flips the sign's meaning. A NULL's place is fixed whatever the direction,
    // hence it is folded in ascending terms here.
    static int32_t CompareCells(const ETKeySet::Entry& entry, const uint8_t* left, const uint8_t* right) {
        const bool leftNull = left[0] == 0;
        const bool rightNull = right[0] == 0;
        if (leftNull || rightNull) {
            if (leftNull == rightNull) {
                return 0;
            }
            const bool leftFirst = leftNull == entry.m_isNullFirst;
            return (leftFirst == entry.m_isAscending) ? -1 : 1;
        }
        if (!entry.m_isVariableLength) {
            return entry.m_comparator->Compare(left + DSI::CellLayout::FIXED_HEADER, 0,
                                               right + DSI::CellLayout::FIXED_HEADER, 0);
        }
        uint32_t leftLength;
        uint32_t rightLength;
        std::memcpy(&leftLength, left + DSI::CellLayout::FIXED_HEADER, sizeof(leftLength));
        std::memcpy(&rightLength, right + DSI::CellLayout::FIXED_HEADER, sizeof(rightLength));
        return entry.m_comparator->Compare(left + DSI::CellLayout::VARIABLE_HEADER, leftLength,
                                           right + DSI::CellLayout::VARIABLE_HEADER, rightLength);
    }

    const uint8_t* m_leftBase = nullptr;
    const uint8_t* m_rightBase = nullptr;
    const ETKeySet* m_keySet;
};

}  // namespace Orvex::SQLEngine
