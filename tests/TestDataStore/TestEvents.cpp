#include "TestDataStore/TestEvents.h"

#include <atomic>
#include <mutex>

namespace Orvex::TestDataStore {

namespace {

std::atomic<bool> g_recording{false};
std::mutex g_lock;
std::vector<std::pair<int32_t, intptr_t>> g_events;

}  // namespace

void TestEvents::Record(int32_t kind, intptr_t value) {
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

std::vector<std::pair<int32_t, intptr_t>> TestEvents::StopRecording() {
    g_recording.store(false, std::memory_order_release);
    std::lock_guard<std::mutex> guard(g_lock);
    std::vector<std::pair<int32_t, intptr_t>> events;
    events.swap(g_events);
    return events;
}

}  // namespace Orvex::TestDataStore
