#include "SQLEngine/AETree/AEStackExtender.h"

#include <pthread.h>

#include <new>

namespace Orvex::SQLEngine {

namespace {

// A few hundred levels of the tree operations fit in far less than the smallest stacks hosts give
// their threads. The fresh stacks are large (only the pages used are ever touched), so that a deep
// tree needs few of them: starting a thread costs far more than a level of recursion.
constexpr uint32_t kLevelsOnCallerStack = 256;
constexpr uint32_t kLevelsOnFreshStack = 16384;
constexpr size_t kFreshStackBytes = 256 * 1024 * 1024;
// Every tree operation passes here once per node: with powers of two the hop test is a mask, not a
// division.
static_assert((kLevelsOnCallerStack & (kLevelsOnCallerStack - 1)) == 0, "hop spacing must be a power of two");
static_assert((kLevelsOnFreshStack & (kLevelsOnFreshStack - 1)) == 0, "hop spacing must be a power of two");

thread_local uint32_t t_depth = 0;
thread_local bool t_isFreshStack = false;

struct Job {
    void (*call)(void*);
    void* work;
};

void* RunJob(void* argument) {
    t_isFreshStack = true;
    Job* job = static_cast<Job*>(argument);
    job->call(job->work);
    return nullptr;
}

}  // namespace

AEStackExtender::Depth::Depth()
    : m_isHop((++t_depth & ((t_isFreshStack ? kLevelsOnFreshStack : kLevelsOnCallerStack) - 1)) == 0) {}

AEStackExtender::Depth::~Depth() {
    --t_depth;
}

void AEStackExtender::RunOnFreshStack(void (*call)(void*), void* work) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        throw std::bad_alloc();
    }
    pthread_attr_setstacksize(&attributes, kFreshStackBytes);
    Job job{call, work};
    pthread_t thread;
    const int created = pthread_create(&thread, &attributes, &RunJob, &job);
    pthread_attr_destroy(&attributes);
    if (created != 0) {
        throw std::bad_alloc();
    }
    pthread_join(thread, nullptr);
}

}  // namespace Orvex::SQLEngine
