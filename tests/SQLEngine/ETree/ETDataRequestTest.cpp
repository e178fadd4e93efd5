#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

TEST(ETDataRequest, CopiesOwnCellsButShareWrappedOnes) {
    ETDataRequest owning(4, false);
    owning.SetMaxSize(-1);
    ETDataRequest copy(owning);
    ASSERT_NE(copy.GetSqlData(), nullptr);
    EXPECT_NE(copy.GetSqlData(), owning.GetSqlData());
    EXPECT_NE(copy.GetMetadata(), owning.GetMetadata());
    EXPECT_EQ(copy.GetMetadata()->GetSqlType(), 4);
    EXPECT_EQ(copy.GetMaxSize(), -1);

    ETDataRequest wrapping(owning.GetSqlData());
    ETDataRequest wrappedCopy(wrapping);
    EXPECT_EQ(wrappedCopy.GetSqlData(), owning.GetSqlData());
    EXPECT_EQ(wrappedCopy.GetMetadata(), nullptr);
    ExpectInvalidArgument([] { ETDataRequest request(static_cast<Support::SqlData*>(nullptr)); });

    wrapping = copy;
    EXPECT_NE(wrapping.GetSqlData(), copy.GetSqlData());
    wrapping.SetMetadata(owning.GetMetadata(), false);
    EXPECT_EQ(wrapping.GetMetadata(), owning.GetMetadata());
    EXPECT_EQ(wrapping.GetMaxSize(), 0);
    ExpectInvalidArgument([&] { wrapping.SetMetadata(nullptr, true); });
}

TEST(ETBoolean, NegationKeepsUnknown) {
    EXPECT_EQ(!ET_TRUE, ET_FALSE);
    EXPECT_EQ(!ET_FALSE, ET_TRUE);
    EXPECT_EQ(!ET_UNKNOWN, ET_UNKNOWN);
    ExpectInvalidOperation([] { return !static_cast<ETBoolean>(7); }, "operator!");
}

}  // namespace
}  // namespace Orvex::SQLEngine
