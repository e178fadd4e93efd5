// EventHandlerHelper: raises the data store's exit event for one exported call, on every return path.
#pragma once

#include <cstdint>

#include "DSI/EventHandler.h"

namespace Orvex::ODBC {

class EventHandlerHelper {
public:
    EventHandlerHelper(uintptr_t functionId, DSI::EventHandler handler) noexcept
        : m_functionId(functionId), m_handler(handler) {}
    // A handler that throws is logged; the call's result stays as it was.
    ~EventHandlerHelper();

    EventHandlerHelper(const EventHandlerHelper&) = delete;
    EventHandlerHelper& operator=(const EventHandlerHelper&) = delete;

private:
    uintptr_t m_functionId;
    DSI::EventHandler m_handler;
};

}  // namespace Orvex::ODBC
