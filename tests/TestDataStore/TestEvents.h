// TestEvents: the test data store's event callback, which keeps the events while a test asks for them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex::TestDataStore {

class TestEvents {
public:
    // The callback the test driver hands to the ODBC layer; records only while recording is on.
    static void Record(int32_t kind, intptr_t value);
    static void StartRecording();
    // Stops recording and returns what was recorded, in order.
    static std::vector<std::pair<int32_t, intptr_t>> StopRecording();
    // The next event of the kind throws std::runtime_error instead of being recorded.
    static void ThrowOnNext(int32_t kind);
};

}  // namespace Orvex::TestDataStore
