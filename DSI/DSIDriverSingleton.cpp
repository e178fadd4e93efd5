#include "DSI/DSIDriverSingleton.h"

#include <atomic>

#include "DSI/IDriver.h"
#include "Support/AttributeData.h"

namespace Orvex::DSI {

namespace {

// Atomics rather than plain variables: the driver may be withdrawn and published again while the
// library stays loaded, and readers on other threads must see either the old or the new state.
std::atomic<IDriver*> g_driver{nullptr};
std::atomic<int32_t> g_cachedProperty7{0};
std::atomic<int32_t> g_cachedProperty8{0};
std::atomic<int32_t> g_cachedProperty9{0};

}  // namespace

IDriver* GetDSIDriver() noexcept {
    return g_driver.load(std::memory_order_acquire);
}

void SetDSIDriver(IDriver* driver, void* module) {
    if (driver == nullptr) {
        g_driver.store(nullptr, std::memory_order_release);
        g_cachedProperty7.store(0, std::memory_order_relaxed);
        g_cachedProperty8.store(0, std::memory_order_relaxed);
        g_cachedProperty9.store(0, std::memory_order_relaxed);
        return;
    }
    driver->SetDriverModule(module);
    // Read before publishing, so that a property the driver lacks leaves the previous state intact.
    const int32_t property9 = driver->GetProperty(9)->GetInt32Value();
    const int32_t property8 = driver->GetProperty(8)->GetInt32Value();
    const int32_t property7 = driver->GetProperty(7)->GetInt32Value();
    g_cachedProperty9.store(property9, std::memory_order_relaxed);
    g_cachedProperty8.store(property8, std::memory_order_relaxed);
    g_cachedProperty7.store(property7, std::memory_order_relaxed);
    g_driver.store(driver, std::memory_order_release);
}

int32_t GetDSIDriverCachedProperty(int32_t key) noexcept {
    switch (key) {
    case 7:
        return g_cachedProperty7.load(std::memory_order_relaxed);
    case 8:
        return g_cachedProperty8.load(std::memory_order_relaxed);
    case 9:
        return g_cachedProperty9.load(std::memory_order_relaxed);
    default:
        return 0;
    }
}

}  // namespace Orvex::DSI
