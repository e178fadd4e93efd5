#include "Driver/ThriftExtension/TEUnboundedWait.h"

#include <exception>

namespace Orvex::ThriftExtension {

namespace {

// Each thread's waits report to the watch of its own establishment, whatever other threads do.
thread_local TEUnboundedWait::Watch* t_watch = nullptr;

}  // namespace

TEUnboundedWait::Watching::Watching(Watch& watch) : m_outer(t_watch) {
    t_watch = &watch;
}

TEUnboundedWait::Watching::~Watching() {
    t_watch = m_outer;
}

TEUnboundedWait::TEUnboundedWait() : m_watch(t_watch), m_uncaught(std::uncaught_exceptions()) {
    if (m_watch != nullptr) {
        m_outerWaiting = m_watch->m_waiting.exchange(true);
    }
}

TEUnboundedWait::~TEUnboundedWait() {
    if (m_watch == nullptr) {
        return;
    }
    if (std::uncaught_exceptions() > m_uncaught) {
        m_watch->m_failed = true;
    }
    m_watch->m_waiting = m_outerWaiting;
}

}  // namespace Orvex::ThriftExtension
