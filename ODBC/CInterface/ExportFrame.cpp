#include "ODBC/CInterface/ExportFrame.h"

#include <new>
#include <stdexcept>

#include "ODBC/DiagManager.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::ODBC {

namespace {

constexpr Support::DiagState kMemoryAllocationError = static_cast<Support::DiagState>(64);  // HY001

Driver* StartDriver() noexcept {
    try {
        return &Driver::GetInstance();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

ExportFrame::ExportFrame(const char* exportName, uintptr_t functionId) noexcept
    : m_name(exportName), m_exitEvent(functionId, Driver::GetEventHandler()), m_driver(StartDriver()) {
    if (m_driver == nullptr) {
        return;
    }
    try {
        Support::ILogger* log = m_driver->GetLog();
        if (log != nullptr && log->GetLogLevel() >= Support::LOG_TRACE) {
            log->LogFunctionEntrance("", "CInterface", m_name);
        }
    } catch (...) {
        // A trace line that cannot be written does not fail the call.
    }
}

Driver& ExportFrame::GetDriver() {
    if (m_driver == nullptr) {
        throw std::runtime_error("the driver could not start");
    }
    return *m_driver;
}

SQLRETURN ExportFrame::InvalidHandle(const char* message) noexcept {
    try {
        if (Support::ILogger* log = m_driver == nullptr ? nullptr : m_driver->GetLog()) {
            log->LogError("", "CInterface", m_name, "%s", message);
        }
    } catch (...) {
        // Some exports answer an unknown handle outside their guard; the answer stands.
    }
    return SQL_INVALID_HANDLE;
}

void ExportFrame::RaiseEntry(int32_t kind, const void* dataStoreObject) {
    if (DSI::EventHandler handler = Driver::GetEventHandler()) {
        handler(kind, reinterpret_cast<intptr_t>(dataStoreObject));
    }
}

void ExportFrame::LogException(const Support::ErrorException& exception) noexcept {
    try {
        if (Support::ILogger* log = m_driver == nullptr ? nullptr : m_driver->GetLog()) {
            log->LogErrorException("", "CInterface", m_name, exception);
        }
    } catch (...) {
        // The error is still reported through the handle.
    }
}

SQLRETURN ExportFrame::PostError(SQLSMALLINT handleType, SQLHANDLE handle,
                                 const Support::ErrorException& exception) {
    LogException(exception);
    // Without a Driver there are no handles to post on.
    if (DiagManager* diagnostics =
            m_driver == nullptr ? nullptr : m_driver->GetDiagManager(handleType, handle)) {
        Support::ErrorException posted(exception);
        diagnostics->Clear();
        diagnostics->PostError(posted);
    }
    return SQL_ERROR;
}

SQLRETURN ExportFrame::Fail(SQLSMALLINT handleType, SQLHANDLE handle, unsigned catches) noexcept {
    try {
        try {
            throw;
        } catch (Support::ErrorException& exception) {
            if ((catches & CATCH_ERROR_EXCEPTION) != 0) {
                return PostError(handleType, handle, exception);
            }
        } catch (std::bad_alloc&) {
            if ((catches & CATCH_ALLOCATION) != 0) {
                return PostError(handleType, handle,
                                 Support::ErrorException(kMemoryAllocationError, 1,
                                                         Support::orvex_wstring(u"MemAllocErr")));
            }
        } catch (...) {
        }
        return PostError(
            handleType, handle,
            Support::ErrorException(Support::DIAG_GENERAL_ERROR, 1, Support::orvex_wstring(u"GenErr")));
    } catch (...) {
        return SQL_ERROR;
    }
}

SQLRETURN ExportFrame::FailWithoutPosting() noexcept {
    try {
        LogException(
            Support::ErrorException(Support::DIAG_GENERAL_ERROR, 1, Support::orvex_wstring(u"GenErr")));
    } catch (...) {
    }
    return SQL_ERROR;
}

}  // namespace Orvex::ODBC
