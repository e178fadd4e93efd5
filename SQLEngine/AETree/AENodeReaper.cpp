#include "SQLEngine/AETree/AENodeReaper.h"

#include <cstdint>
#include <vector>

namespace Orvex::SQLEngine {

namespace {

struct ReaperParkedDrop {
    void* object;
    void (*drop)(void*);
};

// The parked list lives in the outermost hand-over's frame.
thread_local std::vector<ReaperParkedDrop>* t_reaperParked = nullptr;

}  // namespace

// Every statement's teardown passes the outermost hand-over, so it drops its node and drains the parked
// ones in this one frame, without a call of its own.
void AENodeReaper::EnqueueOutermostOrDeep(void* object, Drop drop) noexcept {
    if (t_nesting != 0) {
        Park(object, drop);
        return;
    }
    std::vector<ReaperParkedDrop> parked;
    t_reaperParked = &parked;
    t_nesting = 1;
    drop(object);
    while (!parked.empty()) {
        const ReaperParkedDrop next = parked.back();
        parked.pop_back();
        next.drop(next.object);
    }
    t_nesting = 0;
    t_reaperParked = nullptr;
}

// Without memory for the list the node goes in place: deeper nesting beats a leak.
void AENodeReaper::Park(void* object, Drop drop) noexcept {
    try {
        t_reaperParked->push_back(ReaperParkedDrop{object, drop});
    } catch (...) {
        ++t_nesting;
        drop(object);
        --t_nesting;
    }
}

}  // namespace Orvex::SQLEngine
