#include "SQLEngine/AETree/AEStackExtender.h"

#include <pthread.h>

#include <new>

namespace Orvex::SQLEngine {

namespace {

// Only the pages used are ever touched, so a large stack costs little, and a deep tree needs few of them.
constexpr size_t kFreshStackBytes = 256 * 1024 * 1024;

struct Job {
    void (*call)(void*);
    void* work;
};

}  // namespace

void* AEStackExtender::RunJob(void* argument) {
    t_isFreshStack = true;
    Job* job = static_cast<Job*>(argument);
    job->call(job->work);
    return nullptr;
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
