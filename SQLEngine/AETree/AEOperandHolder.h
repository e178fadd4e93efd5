// AEOperandHolder: what the child-holding templates need of an operand slot, whichever holder it is
// (sole owner or counted reference).
#pragma once

#include <utility>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeReaper.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/SEThrow.h"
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

// A copied slot may be empty (the original's operand was taken out); a filled one names parent.
template <class Holder>
void AEParentIfPresent(AENode* parent, Holder& slot) {
    if (slot) {
        AEHolderGet(slot)->SetParent(parent);
    }
}

// Puts an operand into an empty slot of parent: a null operand is "InvalidArgument", a filled slot
// "InvalidOperation" (operation, unit); a refused set leaves the slot and the caller's holder as they were.
template <class Holder>
void AEInstallOperand(AENode* parent, Holder& slot, Holder&& operand, const char* operation,
                      const char* sourceUnit) {
    if (!operand) {
        ThrowSEInvalidArgument(sourceUnit, __LINE__);
    }
    if (slot) {
        ThrowSEInvalidOperation(operation, sourceUnit, __LINE__);
    }
    slot = std::move(operand);
    AEHolderGet(slot)->SetParent(parent);
}

// Hands the operand out and leaves the slot empty; an empty slot is "InvalidOperation" (operation, unit).
// The operand keeps naming its old parent until another node stores it.
template <class Holder>
Holder AETakeOperand(Holder& slot, const char* operation, const char* sourceUnit) {
    if (!slot) {
        ThrowSEInvalidOperation(operation, sourceUnit, __LINE__);
    }
    return std::move(slot);
}

}  // namespace Orvex::SQLEngine
