// AEOperandHolder: what the child-holding templates need of an operand slot, whichever holder it is
// (sole owner or counted reference).
#pragma once

#include "SQLEngine/AETree/AENodeReaper.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

template <class T>
T* AEHolderGet(const Support::AutoPtr<T>& holder) {
    return holder.get();
}

template <class T>
T* AEHolderGet(const Support::SharedPtr<T>& holder) {
    return holder.Get();
}

// Empties the slot; the operand is destroyed (or loses the slot's reference) through the reaper, so
// that a deep tree is torn down without nesting destructors.
template <class T>
void AEReleaseOperand(Support::AutoPtr<T>& holder) noexcept {
    if (holder) {
        AENodeReaper::Delete(holder.release());
    }
}

template <class T>
void AEReleaseOperand(Support::SharedPtr<T>& holder) noexcept {
    if (holder) {
        AENodeReaper::Release(holder.Detach());
    }
}

// A deep copy of the operand in a new holder of the slot's kind; an empty slot copies as empty.
template <class Holder, class T>
Holder AECloneOperand(const T* operand) {
    if (operand == nullptr) {
        return Holder();
    }
    return AEStackExtender::Run([operand] { return Holder(static_cast<T*>(operand->Clone())); });
}

}  // namespace Orvex::SQLEngine
