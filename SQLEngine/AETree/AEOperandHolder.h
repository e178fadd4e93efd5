// AEOperandHolder: what the child-holding templates need of an operand slot, whichever holder it is
// (sole owner or counted reference).
#pragma once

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

// A deep copy of the operand in a new holder of the slot's kind; an empty slot copies as empty.
template <class Holder, class T>
Holder AECloneOperand(const T* operand) {
    if (operand == nullptr) {
        return Holder();
    }
    return Holder(static_cast<T*>(operand->Clone()));
}

}  // namespace Orvex::SQLEngine
