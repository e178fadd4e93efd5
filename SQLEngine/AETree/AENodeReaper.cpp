#include "SQLEngine/AETree/AENodeReaper.h"

#include <cstdint>
#include <vector>

namespace Orvex::SQLEngine {

namespace {

struct ReaperParkedDrop {
    void* object;
    void (*drop)(void*);
};

// A level of nesting is a handful of destructor frames; this many fit in a small fraction of the
// smallest stack a host gives its threads, even in a sanitizer build.
constexpr uint32_t kReaperNestingLimit = 32;

// Plain values, so that a thread-local read needs no per-thread set-up call. The parked list lives in
// the outermost hand-over's frame.
thread_local uint32_t t_reaperNesting = 0;
thread_local std::vector<ReaperParkedDrop>* t_reaperParked = nullptr;

}  // namespace

void AENodeReaper::Enqueue(void* object, Drop drop) noexcept {
    if (t_reaperNesting == 0) {
        DropAndDrainParked(object, drop);
    } else if (t_reaperNesting < kReaperNestingLimit) {
        ++t_reaperNesting;
        drop(object);
        --t_reaperNesting;
    } else {
        Park(object, drop);
    }
}

void AENodeReaper::DropAndDrainParked(void* object, Drop drop) noexcept {
    std::vector<ReaperParkedDrop> parked;
    t_reaperParked = &parked;
    t_reaperNesting = 1;
    drop(object);
    while (!parked.empty()) {
        const ReaperParkedDrop next = parked.back();
        parked.pop_back();
        next.drop(next.object);
    }
    t_reaperNesting = 0;
    t_reaperParked = nullptr;
}

// Without memory for the list the node goes in place: deeper nesting beats a leak.
void AENodeReaper::Park(void* object, Drop drop) noexcept {
    try {
        t_reaperParked->push_back(ReaperParkedDrop{object, drop});
    } catch (...) {
        ++t_reaperNesting;
        drop(object);
        --t_reaperNesting;
    }
}

}  // namespace Orvex::SQLEngine
