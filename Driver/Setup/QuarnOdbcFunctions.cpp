#include "Driver/Setup/QuarnOdbcFunctions.h"

#include <dlfcn.h>

namespace Orvex::Quarn {

namespace {

template <typename Function>
bool BindDriverManagerFunction(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

QuarnOdbcFunctions* LoadDriverManagerFunctions() {
    // Loaded once and never closed: the Driver Manager may keep drivers loaded until the process ends.
    void* library = dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    static QuarnOdbcFunctions s_functions{};
    const bool bound = BindDriverManagerFunction(library, "SQLAllocHandle", s_functions.allocHandle) &&
                       BindDriverManagerFunction(library, "SQLSetEnvAttr", s_functions.setEnvAttr) &&
                       BindDriverManagerFunction(library, "SQLDriverConnectW", s_functions.driverConnectW) &&
                       BindDriverManagerFunction(library, "SQLGetDiagRecW", s_functions.getDiagRecW) &&
                       BindDriverManagerFunction(library, "SQLDisconnect", s_functions.disconnect) &&
                       BindDriverManagerFunction(library, "SQLFreeHandle", s_functions.freeHandle);
    return bound ? &s_functions : nullptr;
}

}  // namespace

const QuarnOdbcFunctions& QuarnOdbcFunctions::GetDriverFunctions() {
    // Inside the driver library these names bind to its own exports.
    static const QuarnOdbcFunctions s_functions{&SQLAllocHandle, &SQLSetEnvAttr, &SQLDriverConnectW,
                                                &SQLGetDiagRecW, &SQLDisconnect, &SQLFreeHandle};
    return s_functions;
}

const QuarnOdbcFunctions* QuarnOdbcFunctions::GetDriverManagerFunctions() {
    static QuarnOdbcFunctions* const s_functions = LoadDriverManagerFunctions();
    return s_functions;
}

}  // namespace Orvex::Quarn
