#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DDL/PrimaryKeyConstraint.h"
#include "SQLEngine/DDL/UniqueConstraint.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

TEST(TableConstraint, EachKindKeepsItsColumnsAndAnswersOnlyItsOwnDowncast) {
    // PRIMARY KEY (b, a) over columns a, b, c.
    PrimaryKeyConstraint key({1, 0});
    UniqueConstraint unique({2});
    EXPECT_EQ(key.GetConstraintType(), AE_PRIMARY_KEY_CONSTRAINT);
    EXPECT_EQ(unique.GetConstraintType(), AE_UNIQUE_CONSTRAINT);
    EXPECT_EQ(key.GetAsPrimaryKeyConstraint()->GetColumns(), (std::vector<uint16_t>{1, 0}));
    EXPECT_EQ(unique.GetAsUniqueConstraint()->GetColumns(), (std::vector<uint16_t>{2}));
    Testing::ExpectInvalidOperation([&] { unique.GetAsPrimaryKeyConstraint(); }, "GetAsPrimaryKeyConstraint");
    Testing::ExpectInvalidOperation([&] { key.GetAsUniqueConstraint(); }, "GetAsUniqueConstraint");
    const TableConstraint& constKey = key;
    Testing::ExpectInvalidOperation([&] { constKey.GetAsUniqueConstraint(); }, "GetAsUniqueConstraint");

    std::unique_ptr<TableConstraint> copy(key.Clone());
    EXPECT_EQ(copy->GetAsPrimaryKeyConstraint()->GetColumns(), key.GetColumns());
    EXPECT_NE(&copy->GetAsPrimaryKeyConstraint()->GetColumns(), &key.GetColumns());
}

}  // namespace
}  // namespace Orvex::SQLEngine
