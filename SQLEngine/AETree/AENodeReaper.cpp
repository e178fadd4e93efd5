#include "SQLEngine/AETree/AENodeReaper.h"

#include <deque>
#include <utility>

namespace Orvex::SQLEngine {

namespace {

struct Pending {
    void* object;
    void (*drop)(void*);
};

thread_local std::deque<Pending> t_pending;
thread_local bool t_draining = false;

}  // namespace

void AENodeReaper::Enqueue(void* object, void (*drop)(void*)) noexcept {
    t_pending.push_back(Pending{object, drop});
    if (t_draining) {
        return;
    }
    t_draining = true;
    while (!t_pending.empty()) {
        Pending next = t_pending.front();
        t_pending.pop_front();
        next.drop(next.object);
    }
    t_draining = false;
}

}  // namespace Orvex::SQLEngine
