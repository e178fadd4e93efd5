#include "ODBC/ODBCParameterSetStatus.h"

#include <sqlext.h>

#include "DSI/CallbackException.h"
#include "ODBC/Descriptor.h"

namespace Orvex::ODBC {
namespace {

[[noreturn]] void ThrowInvalidStatus() {
    throw DSI::CallbackException(Support::ODBC_COMPONENT_ID, "InvalidExecStatusCode");
}

}  // namespace

ODBCParameterSetStatus::ODBCParameterSetStatus(uint64_t setSize, Descriptor& ipd)
    : m_setSize(setSize), m_statusArray(ipd.GetHeader().arrayStatusPtr) {}

ODBCParameterSetStatus::~ODBCParameterSetStatus() = default;

int32_t ODBCParameterSetStatus::GetStatus(uint64_t set) {
    if (m_statusArray == nullptr) {
        return DSI::PARAM_SET_ERROR;
    }
    // The array has one element per set of the parameter set size; nothing outside it is touched.
    if (set == 0 || set > m_setSize) {
        ThrowInvalidStatus();
    }
    switch (m_statusArray[set - 1]) {
    case SQL_PARAM_SUCCESS:
        return DSI::PARAM_SET_SUCCESS;
    case SQL_PARAM_DIAG_UNAVAILABLE:
        return DSI::PARAM_SET_DIAG_UNAVAILABLE;
    case SQL_PARAM_ERROR:
        return DSI::PARAM_SET_ERROR;
    case SQL_PARAM_SUCCESS_WITH_INFO:
        return DSI::PARAM_SET_SUCCESS_WITH_INFO;
    case SQL_PARAM_UNUSED:
        return DSI::PARAM_SET_UNUSED;
    default:
        ThrowInvalidStatus();
    }
}

void ODBCParameterSetStatus::SetStatus(uint64_t set, int32_t code) {
    if (m_statusArray == nullptr) {
        return;
    }
    if (set == 0 || set > m_setSize) {
        ThrowInvalidStatus();
    }
    uint16_t& element = m_statusArray[set - 1];
    const bool isError = element == SQL_PARAM_ERROR;
    switch (code) {
    case DSI::PARAM_SET_SUCCESS:
        if (element != SQL_PARAM_DIAG_UNAVAILABLE && !isError && element != SQL_PARAM_SUCCESS_WITH_INFO) {
            element = SQL_PARAM_SUCCESS;
        }
        break;
    case DSI::PARAM_SET_SUCCESS_WITH_INFO:
        if (!isError && element != SQL_PARAM_DIAG_UNAVAILABLE) {
            element = SQL_PARAM_SUCCESS_WITH_INFO;
        }
        break;
    case DSI::PARAM_SET_UNUSED:
        if (!isError) {
            element = SQL_PARAM_UNUSED;
        }
        break;
    case DSI::PARAM_SET_DIAG_UNAVAILABLE:
        if (!isError) {
            element = SQL_PARAM_DIAG_UNAVAILABLE;
        }
        break;
    case DSI::PARAM_SET_ERROR:
        element = SQL_PARAM_ERROR;
        break;
    default:
        ThrowInvalidStatus();
    }
}

uint64_t ODBCParameterSetStatus::GetSetCount() {
    return m_setSize;
}

bool ODBCParameterSetStatus::IsEmpty() {
    return m_setSize == 0;
}

}  // namespace Orvex::ODBC
