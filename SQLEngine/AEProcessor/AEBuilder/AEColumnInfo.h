// AEColumnInfo: the answer of a column lookup, from which a column reference is built.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class AENamedRelationalExpr;
class AEQueryScope;
class ETRelationalExpr;

constexpr uint16_t AE_NO_COLUMN = 65535;

// A plain value; the query scope fills an empty one. Pointers are borrowed.
struct AEColumnInfo {
    AEColumnInfo() = default;
    // A null relation throws "InvalidArgument".
    AEColumnInfo(AENamedRelationalExpr* namedRelation, uint16_t columnNumber);

    bool IsResolved() const {
        return m_queryScope != nullptr && m_namedRelation != nullptr && m_columnNumber != AE_NO_COLUMN;
    }

    AEQueryScope* m_queryScope = nullptr;
    AENamedRelationalExpr* m_namedRelation = nullptr;
    ETRelationalExpr* m_sourceRelation = nullptr;
    uint16_t m_columnNumber = AE_NO_COLUMN;
    bool m_isOuterReference = false;
};

}  // namespace Orvex::SQLEngine
