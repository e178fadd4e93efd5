// AEStackExtender: lets the recursive tree operations (clone, validation, equality) go as deep as a
// tree does: every few hundred levels the recursion continues on a fresh thread with a stack of its
// own, while the calling thread waits, so the caller's stack only ever holds a bounded part of it.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

namespace Orvex::SQLEngine {

class AEStackExtender {
public:
    AEStackExtender() = delete;

    // Runs the step, on a fresh stack when this thread's nesting has reached the next hop. An
    // exception of the step reaches the caller unchanged.
    template <class Step>
    static auto Run(Step&& step) -> decltype(step()) {
        Depth depth;
        if (depth.IsHop()) {
            using Result = decltype(step());
            Result* result = nullptr;
            std::exception_ptr failure;
            RunOnFreshStack([&] {
                try {
                    result = new Result(step());
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            if (failure) {
                std::rethrow_exception(failure);
            }
            Result value(std::move(*result));
            delete result;
            return value;
        }
        return step();
    }

private:
    // Counts the nesting of Run on this thread; a fresh stack starts counting from the hop it began at.
    class Depth {
    public:
        Depth();
        ~Depth();
        bool IsHop() const { return m_isHop; }

    private:
        bool m_isHop;
    };

    template <class Work>
    static void RunOnFreshStack(Work&& work) {
        RunOnFreshStack(&CallWork<Work>, &work);
    }

    template <class Work>
    static void CallWork(void* work) {
        (*static_cast<Work*>(work))();
    }

    static void RunOnFreshStack(void (*call)(void*), void* work);
};

}  // namespace Orvex::SQLEngine
