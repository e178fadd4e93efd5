#include "Support/UConverterPool.h"

#include <gtest/gtest.h>

#include "Support/ConverterTestSupport.h"

namespace Orvex::Support {
namespace {

TEST(UConverterPool, HandsOutIdleConvertersBeforeOpeningNewOnes) {
    UConverterPool pool("UTF-8");
    UConverter* first = pool.Acquire();
    UConverter* second = pool.Acquire();
    EXPECT_NE(first, second);
    pool.Release(first);
    EXPECT_EQ(pool.Acquire(), first);
    pool.Release(first);
    pool.Release(second);
}

TEST(UConverterPool, NameIcuCannotOpenThrows) {
    UConverterPool pool("no-such-encoding-name");
    Testing::ExpectErrorKey([&] { pool.Acquire(); }, "ICUCreateUConverterErr");
    Testing::ExpectErrorKey([&] { pool.Prime(); }, "ICUCreateUConverterErr");
}

}  // namespace
}  // namespace Orvex::Support
