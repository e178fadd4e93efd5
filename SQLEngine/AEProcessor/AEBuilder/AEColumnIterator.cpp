#include "SQLEngine/AEProcessor/AEBuilder/AEColumnIterator.h"

#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kColumnIteratorUnit = "AEBuilder\\AEColumnIterator";

}  // namespace

AEColumnIterator::AEColumnIterator(Position start, Position end) : m_current(start), m_end(end) {
    if (start == end) {
        ThrowSEInvalidArgument(kColumnIteratorUnit, __LINE__);
    }
    SkipEmptyRelations();
}

AEColumnInfo AEColumnIterator::Next() {
    if (!HasMore()) {
        ThrowSEInvalidOperation("Next", kColumnIteratorUnit, __LINE__);
    }
    AEColumnInfo info(*m_current, m_column);
    if (++m_column >= (*m_current)->GetColumnCount()) {
        m_column = 0;
        ++m_current;
        SkipEmptyRelations();
    }
    return info;
}

uint64_t AEColumnIterator::GetRemainingCount() const {
    uint64_t count = 0;
    for (Position relation = m_current; relation != m_end; ++relation) {
        count += (*relation)->GetColumnCount();
    }
    return count - m_column;
}

void AEColumnIterator::SkipEmptyRelations() {
    while (m_current != m_end && (*m_current)->GetColumnCount() == 0) {
        ++m_current;
    }
}

}  // namespace Orvex::SQLEngine
