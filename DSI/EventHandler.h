// EventHandler: the data source's optional callback around every exported ODBC call.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

// The event kind and one pointer-sized value that goes with it.
using EventHandler = void (*)(int32_t eventKind, intptr_t value);

}  // namespace Orvex::DSI
