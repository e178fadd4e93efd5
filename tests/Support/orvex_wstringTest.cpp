#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

namespace Orvex::Support {
namespace {

TEST(orvex_wstring, NullDiffersFromEmpty) {
    orvex_wstring null;
    orvex_wstring empty("");
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_EQ(null.GetLength(), 0);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_NE(null, empty);
    EXPECT_EQ(null.Compare(empty), -1);
    EXPECT_TRUE(null < empty);
}

}  // namespace
}  // namespace Orvex::Support
