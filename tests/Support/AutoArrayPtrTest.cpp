#include "Support/AutoArrayPtr.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Orvex::Support {
namespace {

TEST(AutoArrayPtr, MovingHandsTheArrayOverAndEmptiesTheSource) {
    AutoArrayPtr<uint8_t> source(4);
    source[3] = 7;
    uint8_t* array = source.Get();

    AutoArrayPtr<uint8_t> target(std::move(source));
    EXPECT_EQ(target.Get(), array);
    EXPECT_EQ(target.GetLength(), 4u);
    EXPECT_EQ(target[3], 7);
    EXPECT_TRUE(source.IsNull());
    EXPECT_EQ(source.GetLength(), 0u);

    AutoArrayPtr<uint8_t> other(2);
    other = std::move(target);
    EXPECT_EQ(other.Get(), array);
    EXPECT_EQ(other.GetLength(), 4u);
    EXPECT_EQ(target.GetLength(), 0u);
}

TEST(AutoArrayPtr, AttachDetachAndClearKeepLengthAndArrayTogether) {
    AutoArrayPtr<uint8_t> holder;
    EXPECT_TRUE(holder.IsNull());
    EXPECT_TRUE(AutoArrayPtr<uint8_t>(0).IsNull());

    holder.Attach(new uint8_t[3](), 3);
    EXPECT_EQ(holder.GetLength(), 3u);
    holder.Attach(nullptr, 5);
    EXPECT_EQ(holder.GetLength(), 0u);

    holder.Attach(new uint8_t[2](), 2);
    uint8_t* detached = holder.Detach();
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(holder.GetLength(), 0u);
    delete[] detached;

    holder.Attach(new uint8_t[1](), 1);
    holder.Clear();
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(holder.GetLength(), 0u);
}

}  // namespace
}  // namespace Orvex::Support
