#include "Support/TypedDataWrapper/LocateSeparators.h"

#include <cstring>

#include <gtest/gtest.h>

namespace Orvex::Support {
namespace {

TEST(LocateSeparators, FindsSeparatorsInOrderAndStopsAtNulOrLength) {
    size_t positions[4] = {};
    EXPECT_EQ(LocateSeparators("1 02:03:04.5", 12, " ::.", 4, positions), 4);
    EXPECT_EQ(positions[0], 1u);
    EXPECT_EQ(positions[1], 4u);
    EXPECT_EQ(positions[2], 7u);
    EXPECT_EQ(positions[3], 10u);

    // A separator out of order is skipped until the expected one comes.
    EXPECT_EQ(LocateSeparators("1:2 3", 5, " :", 2, positions), 1);
    EXPECT_EQ(positions[0], 3u);
    EXPECT_EQ(LocateSeparators("1-2\0-3", 6, "--", 2, positions), 1);
    EXPECT_EQ(LocateSeparators("1-2-3", 3, "--", 2, positions), 1);
    EXPECT_EQ(LocateSeparators("1-2", 3, "", 0, positions), -1);
    EXPECT_EQ(LocateSeparators(nullptr, 3, "-", 1, positions), 0);
}

}  // namespace
}  // namespace Orvex::Support
