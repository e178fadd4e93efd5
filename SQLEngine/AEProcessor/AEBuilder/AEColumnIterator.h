// AEColumnIterator: walks the columns of a run of named relations, relation by relation, each from
// column 0 upwards; it expands a select list's star and t.*.
#pragma once

#include <cstdint>

#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"

namespace Orvex::SQLEngine {

class AENamedRelationalExpr;

class AEColumnIterator {
public:
    using Position = AENamedRelationalExpr* const*;

    // [start, end) must hold at least one relation ("InvalidArgument"). The relations must outlive the
    // iterator.
    AEColumnIterator(Position start, Position end);

    bool HasMore() const { return m_current != m_end; }
    // How many columns Next still gives.
    uint64_t GetRemainingCount() const;
    // The next column, scope not set; nothing left throws "InvalidOperation" ("Next").
    AEColumnInfo Next();

private:
    // A relation without columns is passed over, so HasMore never promises a column that is not there.
    void SkipEmptyRelations();

    Position m_current;
    Position m_end;
    uint16_t m_column = 0;
};

}  // namespace Orvex::SQLEngine
