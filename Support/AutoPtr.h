// AutoPtr: the sole-owner pointer of the whole system.
#pragma once

#include <memory>

namespace Orvex::Support {

template <class T>
using AutoPtr = std::unique_ptr<T>;

}  // namespace Orvex::Support
