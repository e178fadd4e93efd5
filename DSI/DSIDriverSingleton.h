// DSIDriverSingleton: the process's data store driver, through which code without an object chain
// (the message source, the loggers, the memory manager, the ODBC exports) reaches it.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

class IDriver;

// Null before start-up and after the driver has gone: every reader must allow for none.
IDriver* GetDSIDriver() noexcept;

// Publishes the driver (borrowed: the ODBC layer owns it) and, unless it is null, hands it the module
// and caches its properties 7, 8 and 9. Null withdraws the driver and resets the cached values to 0; a
// driver withdraws itself before it is destroyed.
void SetDSIDriver(IDriver* driver, void* module);

// The value of driver property 7, 8 or 9 cached by SetDSIDriver; 0 for no driver or another key.
int32_t GetDSIDriverCachedProperty(int32_t key) noexcept;

}  // namespace Orvex::DSI
