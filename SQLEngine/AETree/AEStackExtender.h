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
    // exception of the step reaches the caller unchanged. Weight is the step's frame size in levels of
    // the tree operations: a recursion with larger frames counts each of its levels as that many.
    template <uint32_t Weight = 1, class Step>
    static auto Run(Step&& step) -> decltype(step()) {
        static_assert(Weight >= 1 && Weight <= kLevelsOnCallerStack, "a step weighs at most one hop");
        Depth depth(Weight);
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
    // Inline, as every node of a cloned or compared tree passes here: with powers of two the hop test is
    // a mask, not a division. A step hops when its weight carries the count across a multiple of the
    // spacing.
    class Depth {
    public:
        explicit Depth(uint32_t weight) : m_weight(weight) {
            const uint32_t before = t_depth;
            t_depth += weight;
            const uint32_t spacing = t_isFreshStack ? kLevelsOnFreshStack : kLevelsOnCallerStack;
            m_isHop = ((before ^ t_depth) & ~(spacing - 1)) != 0;
        }
        ~Depth() { t_depth -= m_weight; }
        bool IsHop() const { return m_isHop; }

    private:
        uint32_t m_weight;
        bool m_isHop;
    };

    // A few hundred levels of the tree operations fit in far less than the smallest stacks hosts give
    // their threads. The fresh stacks are large (only the pages used are ever touched), so that a deep
    // tree needs few of them: starting a thread costs far more than a level of recursion.
    static constexpr uint32_t kLevelsOnCallerStack = 256;
    static constexpr uint32_t kLevelsOnFreshStack = 16384;
    static_assert((kLevelsOnCallerStack & (kLevelsOnCallerStack - 1)) == 0,
                  "hop spacing must be a power of two");
    static_assert((kLevelsOnFreshStack & (kLevelsOnFreshStack - 1)) == 0,
                  "hop spacing must be a power of two");

    static inline thread_local uint32_t t_depth = 0;
    static inline thread_local bool t_isFreshStack = false;

    template <class Work>
    static void RunOnFreshStack(Work&& work) {
        RunOnFreshStack(&CallWork<Work>, &work);
    }

    template <class Work>
    static void CallWork(void* work) {
        (*static_cast<Work*>(work))();
    }

    static void RunOnFreshStack(void (*call)(void*), void* work);
    // The fresh thread's entry: its nesting counts hops of the fresh-stack spacing.
    static void* RunJob(void* argument);
};

}  // namespace Orvex::SQLEngine
