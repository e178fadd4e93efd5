#include "SQLEngine/AEProcessor/AEBuilder/AEGroupListBuilder.h"

#include <gtest/gtest.h>

#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::MakeLiteral;

constexpr int32_t kUnsignedInteger = 9;

TEST(AEGroupListBuilder, PositionalItemsCountFromOne) {
    uint16_t position = 99;
    EXPECT_TRUE(AEGroupListBuilder::GetGroupByPosition(*MakeLiteral(kUnsignedInteger, u"2"), position));
    EXPECT_EQ(position, 1);
    EXPECT_TRUE(AEGroupListBuilder::GetGroupByPosition(*MakeLiteral(kUnsignedInteger, u"65535"), position));
    EXPECT_EQ(position, 65534);

    // Anything but an unsigned-integer literal is an expression to group by.
    position = 99;
    EXPECT_FALSE(AEGroupListBuilder::GetGroupByPosition(*Testing::DecimalLiteral(u"2.0"), position));
    EXPECT_FALSE(AEGroupListBuilder::GetGroupByPosition(Testing::TypedValue(4), position));
    EXPECT_EQ(position, 99);

    for (const char16_t* text : {u"0", u"00", u"65536", u"99999999999"}) {
        SCOPED_TRACE(Testing::Utf8(text));
        Testing::ExpectSqlError(
            [&] { AEGroupListBuilder::GetGroupByPosition(*MakeLiteral(kUnsignedInteger, text), position); },
            SESqlErrorId::GroupByPositionNumberOutOfRange, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
