#include "TestDataStore/TestEvents.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace Orvex::TestDataStore {

namespace {

std::atomic<bool> g_recording{false};
std::atomic<int32_t> g_throwOn{0};
std::mutex g_lock;
std::vector<std::pair<int32_t, intptr_t>> g_events;

}  // namespace

void TestEvents::Record(int32_t kind, intptr_t value) {
    int32_t expected = kind;
    if (g_throwOn.compare_exchange_strong(expected, 0)) {
        throw std::runtime_error("event refused by the test");
    }
    if (!g_recording.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    g_events.emplace_back(kind, value);
}

void TestEvents::StartRecording() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_events.clear();
    g_recording.store(true, std::memory_order_release);
}

void TestEvents::ThrowOnNext(int32_t kind) {
    g_throwOn.store(kind);
}

std::vector<std::pair<int32_t, intptr_t>> TestEvents::StopRecording() {
    g_recording.store(false, std::memory_order_release);
    std::lock_guard<std::mutex> guard(g_lock);
    std::vector<std::pair<int32_t, intptr_t>> events;
    events.swap(g_events);
    return events;
}

}  // namespace Orvex::TestDataStore
