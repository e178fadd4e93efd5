#include "Support/IStringConverter.h"

#include <atomic>

namespace Orvex::Support {

namespace {

std::atomic<IStringConverter*> g_platformConverter{nullptr};

}  // namespace

IStringConverter* GetPlatformStringConverter() noexcept {
    return g_platformConverter.load(std::memory_order_acquire);
}

void SetPlatformStringConverter(IStringConverter* converter) noexcept {
    g_platformConverter.store(converter, std::memory_order_release);
}

}  // namespace Orvex::Support
