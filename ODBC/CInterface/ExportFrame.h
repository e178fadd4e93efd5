// ExportFrame: what every exported ODBC function does around its one object call: the exit event, the
// Driver, the trace line, the handle lookup, the entry event, and the firewall that keeps exceptions
// inside the library.
#pragma once

#include <sql.h>

#include <cstdint>

#include "ODBC/Connection.h"
#include "ODBC/Descriptor.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/Statement.h"

namespace Orvex::ODBC {

// Which exceptions besides the general error an export reports as themselves.
enum ExportCatch : unsigned {
    CATCH_GENERAL_ONLY = 0,
    CATCH_ALLOCATION = 1,       // std::bad_alloc becomes "MemAllocErr" (HY001)
    CATCH_ERROR_EXCEPTION = 2,  // an ErrorException is posted as it is
};

class ExportFrame {
public:
    // Reads the event handler before the Driver starts up, as the exit event must be raised on every
    // return path from here on. Runs before any export's exception guard, so it throws nothing: a
    // Driver that cannot be built leaves the frame without one, and the trace line is best effort.
    ExportFrame(const char* exportName, uintptr_t functionId) noexcept;

    ExportFrame(const ExportFrame&) = delete;
    ExportFrame& operator=(const ExportFrame&) = delete;

    // Throws when the Driver could not be built; called only inside the export's guard.
    Driver& GetDriver();
    const char* GetName() const { return m_name; }

    SQLRETURN InvalidHandle(const char* message) noexcept;
    void RaiseEntry(int32_t kind, const void* dataStoreObject);

    // Called from inside a catch block: logs the exception in flight, clears the handle's diagnostics
    // (looked up again by type) and posts it there. Never throws.
    SQLRETURN Fail(SQLSMALLINT handleType, SQLHANDLE handle, unsigned catches) noexcept;
    // The same for the diagnostics exports, which only log: reading diagnostics must not change them.
    SQLRETURN FailWithoutPosting() noexcept;
    // Logs and posts one error on the handle's cleared diagnostics; answers SQL_ERROR.
    SQLRETURN PostError(SQLSMALLINT handleType, SQLHANDLE handle, const Support::ErrorException& exception);

private:
    void LogException(const Support::ErrorException& exception) noexcept;

    const char* m_name;
    EventHandlerHelper m_exitEvent;
    Driver* m_driver;
};

// Lookup, message and entry event of each handle kind.
template <class Object>
struct HandleTraits;

template <>
struct HandleTraits<Environment> {
    static constexpr SQLSMALLINT kType = SQL_HANDLE_ENV;
    static constexpr const char* kInvalid = "Invalid environment handle.";
    static Environment* Find(Driver& driver, SQLHANDLE handle) { return driver.GetEnvironment(handle); }
    static void Enter(ExportFrame& frame, Environment& object) {
        frame.RaiseEntry(2, &object.GetDataStoreEnvironment());
    }
};

template <>
struct HandleTraits<Connection> {
    static constexpr SQLSMALLINT kType = SQL_HANDLE_DBC;
    static constexpr const char* kInvalid = "Invalid connection handle.";
    static Connection* Find(Driver& driver, SQLHANDLE handle) { return driver.GetConnection(handle); }
    static void Enter(ExportFrame& frame, Connection& object) {
        frame.RaiseEntry(3, &object.GetDataStoreConnection());
    }
};

template <>
struct HandleTraits<Statement> {
    static constexpr SQLSMALLINT kType = SQL_HANDLE_STMT;
    static constexpr const char* kInvalid = "Invalid statement handle.";
    static Statement* Find(Driver& driver, SQLHANDLE handle) { return driver.GetStatement(handle); }
    static void Enter(ExportFrame& frame, Statement& object) {
        frame.RaiseEntry(4, &object.GetDataStoreStatement());
    }
};

template <>
struct HandleTraits<Descriptor> {
    static constexpr SQLSMALLINT kType = SQL_HANDLE_DESC;
    static constexpr const char* kInvalid = "Invalid descriptor handle.";
    static Descriptor* Find(Driver& driver, SQLHANDLE handle) { return driver.GetDescriptor(handle); }
    static void Enter(ExportFrame& frame, Descriptor& object) {
        if (Connection* connection = object.GetConnection()) {
            frame.RaiseEntry(3, &connection->GetDataStoreConnection());
        }
    }
};

// The common road of an export on one handle: body(object) runs once the handle is found.
template <class Object, class Body>
SQLRETURN CallOn(const char* exportName, uintptr_t functionId, SQLHANDLE handle, unsigned catches,
                 Body&& body) {
    ExportFrame frame(exportName, functionId);
    try {
        Object* object = HandleTraits<Object>::Find(frame.GetDriver(), handle);
        if (object == nullptr) {
            return frame.InvalidHandle(HandleTraits<Object>::kInvalid);
        }
        HandleTraits<Object>::Enter(frame, *object);
        return body(*object);
    } catch (...) {
        return frame.Fail(HandleTraits<Object>::kType, handle, catches);
    }
}

}  // namespace Orvex::ODBC
