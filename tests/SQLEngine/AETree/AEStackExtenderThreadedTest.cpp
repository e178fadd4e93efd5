#include "SQLEngine/AETree/AEStackExtender.h"

#include <pthread.h>

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace Orvex::SQLEngine {
namespace {

// The level at which a recursion of the given weight first runs on another thread than its caller's.
template <uint32_t Weight>
int FirstLevelOnAFreshStack(int levels) {
    std::vector<pthread_t> threads;
    struct Recursion {
        std::vector<pthread_t>& threads;
        void Step(int remaining) {
            threads.push_back(pthread_self());
            if (remaining > 0) {
                AEStackExtender::Run<Weight>([this, remaining] {
                    Step(remaining - 1);
                    return true;
                });
            }
        }
    } recursion{threads};
    recursion.Step(levels);
    for (size_t level = 1; level < threads.size(); ++level) {
        if (!pthread_equal(threads[level], threads[0])) {
            return static_cast<int>(level);
        }
    }
    return -1;
}

// Heavier steps hop sooner, in proportion to their weight; a step that never nests deep enough stays on
// the caller's stack.
TEST(AEStackExtender, AStepsWeightBringsItsHopCloser) {
    EXPECT_EQ(FirstLevelOnAFreshStack<1>(300), 256);
    EXPECT_EQ(FirstLevelOnAFreshStack<4>(300), 64);
    EXPECT_EQ(FirstLevelOnAFreshStack<3>(300), 86);
    EXPECT_EQ(FirstLevelOnAFreshStack<4>(63), -1);
}

TEST(AEStackExtender, AFailureOnAFreshStackReachesTheCaller) {
    struct Recursion {
        int Step(int remaining) {
            if (remaining == 0) {
                throw std::runtime_error("deepest");
            }
            return AEStackExtender::Run<8>([this, remaining] { return Step(remaining - 1); });
        }
    } recursion;
    EXPECT_THROW(recursion.Step(100), std::runtime_error);
    // The count of nesting is back where it was: the next recursion hops at the same level.
    EXPECT_EQ(FirstLevelOnAFreshStack<8>(40), 32);
}

}  // namespace
}  // namespace Orvex::SQLEngine
