// ETRowComparator: applies a key set to two rows lying in row blocks.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DSI/TemporaryTable/CellLayout.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

// A row is named by its byte offset from a base (the start of its block); the caller sets both bases
// before each use. Cells are compared in place: no value objects, one virtual call per key column.
class ETRowComparator {
public:
    // Reads the whole of a long key's value where the row keeps only its first bytes.
    class ILongKeyReader {
    public:
        virtual ~ILongKeyReader() = default;
        // The whole value of key k (a key set entry's index) of the row starting at the pointer.
        virtual void ReadWholeKey(const uint8_t* row, size_t key, std::string& out) = 0;
    };

    explicit ETRowComparator(const ETKeySet& keySet) : m_keySet(&keySet) {}

    // Keys flagged here keep only their first inRowLimit bytes in the row: where either cell is that
    // long, the first bytes may be alike while the values differ, so both are read whole. Short values
    // never take that path.
    void SetLongKeys(ILongKeyReader* reader, std::vector<uint8_t> isLongKey, uint32_t inRowLimit) {
        m_longKeyReader = reader;
        m_isLongKey = std::move(isLongKey);
        m_inRowLimit = inRowLimit;
    }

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
        const std::vector<ETKeySet::Entry>& entries = m_keySet->GetEntries();
        for (size_t k = 0; k < entries.size(); ++k) {
            const ETKeySet::Entry& entry = entries[k];
            const int32_t order = CompareCells(k, entry, left, right);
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
        const std::vector<ETKeySet::Entry>& entries = m_keySet->GetEntries();
        for (size_t k = 0; k < entries.size(); ++k) {
            if (CompareCells(k, entries[k], left, right) != 0) {
                return false;
            }
        }
        return true;
    }

private:
    // In ascending terms: negative when the left cell comes first under an ascending key, so that a
    // descending key only flips the sign's meaning. A NULL's place is fixed whatever the direction,
    // hence it is folded in ascending terms here.
    int32_t CompareCells(size_t key, const ETKeySet::Entry& entry, const uint8_t* leftRow,
                         const uint8_t* rightRow) const {
        const uint8_t* left = leftRow + entry.m_columnOffset;
        const uint8_t* right = rightRow + entry.m_columnOffset;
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
        if ((leftLength >= m_inRowLimit || rightLength >= m_inRowLimit) && m_isLongKey[key] != 0) {
            m_longKeyReader->ReadWholeKey(leftRow, key, m_leftWhole);
            m_longKeyReader->ReadWholeKey(rightRow, key, m_rightWhole);
            return entry.m_comparator->Compare(m_leftWhole.data(), static_cast<uint32_t>(m_leftWhole.size()),
                                               m_rightWhole.data(),
                                               static_cast<uint32_t>(m_rightWhole.size()));
        }
        return entry.m_comparator->Compare(left + DSI::CellLayout::VARIABLE_HEADER, leftLength,
                                           right + DSI::CellLayout::VARIABLE_HEADER, rightLength);
    }

    const uint8_t* m_leftBase = nullptr;
    const uint8_t* m_rightBase = nullptr;
    const ETKeySet* m_keySet;
    ILongKeyReader* m_longKeyReader = nullptr;
    std::vector<uint8_t> m_isLongKey;
    // No stored length reaches it until long keys are set.
    uint32_t m_inRowLimit = UINT32_MAX;
    // Reused for every whole-value comparison.
    mutable std::string m_leftWhole;
    mutable std::string m_rightWhole;
};

}  // namespace Orvex::SQLEngine
