// AEChildSlotT: one sole-owned child slot beyond a template's operands (a projection list, a
// condition, an insert column list), with the same take-then-set contract.
#pragma once

#include <utility>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

template <class T>
class AEChildSlotT {
public:
    AEChildSlotT() = default;
    AEChildSlotT(const AEChildSlotT&) = delete;
    AEChildSlotT& operator=(const AEChildSlotT&) = delete;
    ~AEChildSlotT() { Reset(); }

    T* Get() const { return m_child.get(); }
    bool IsEmpty() const { return !m_child; }

    // Null throws "InvalidArgument" first; a filled slot throws "InvalidOperation" with the operation.
    // A refused child stays with the caller.
    void Set(Support::AutoPtr<T>&& child, AENode* parent, const char* operation, const char* unit,
             int32_t line) {
        if (!child) {
            ThrowSEInvalidArgument(unit, line);
        }
        if (m_child) {
            ThrowSEInvalidOperation(operation, unit, line);
        }
        m_child = std::move(child);
        m_child->SetParent(parent);
    }

    // The child keeps its parent link until another node stores it.
    Support::AutoPtr<T> Take(const char* operation, const char* unit, int32_t line) {
        if (!m_child) {
            ThrowSEInvalidOperation(operation, unit, line);
        }
        return std::move(m_child);
    }

    // A deep copy of the other slot's child, parented; an empty slot copies as empty.
    void CloneFrom(const AEChildSlotT& other, AENode* parent) {
        if (other.m_child) {
            m_child = AECloneOperand<Support::AutoPtr<T>>(other.m_child.get());
            m_child->SetParent(parent);
        }
    }

    void Reset() noexcept { AEReleaseOperand(m_child); }

private:
    Support::AutoPtr<T> m_child;
};

}  // namespace Orvex::SQLEngine
