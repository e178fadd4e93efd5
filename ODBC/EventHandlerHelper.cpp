#include "ODBC/EventHandlerHelper.h"

#include <new>

#include "ODBC/Driver.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::ODBC {

namespace {

void LogHandlerFailure(const Support::ErrorException& exception) {
    if (Support::ILogger* log = Driver::GetInstance().GetLog()) {
        log->LogErrorException("", "EventHandlerHelper", "~EventHandlerHelper", exception);
    }
}

}  // namespace

EventHandlerHelper::~EventHandlerHelper() {
    if (m_handler == nullptr) {
        return;
    }
    try {
        try {
            m_handler(5, static_cast<intptr_t>(m_functionId));
        } catch (Support::ErrorException& exception) {
            LogHandlerFailure(exception);
        } catch (std::bad_alloc&) {
            LogHandlerFailure(Support::ErrorException(static_cast<Support::DiagState>(64), 1,
                                                      Support::orvex_wstring(u"MemAllocErr"), -1, -1));
        } catch (...) {
            LogHandlerFailure(Support::ErrorException(Support::DIAG_GENERAL_ERROR, 1,
                                                      Support::orvex_wstring(u"GenErr"), -1, -1));
        }
    } catch (...) {
        // Logging failed as well; the call's result must still reach the application.
    }
}

}  // namespace Orvex::ODBC
