// ETOperandHolder: reads the node out of an execution-tree child slot, whichever holder it is (sole
// owner or counted reference).
#pragma once

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

template <class T>
T* ETHolderGet(const Support::AutoPtr<T>& holder) {
    return holder.get();
}

template <class T>
T* ETHolderGet(const Support::SharedPtr<T>& holder) {
    return holder.Get();
}

}  // namespace Orvex::SQLEngine
