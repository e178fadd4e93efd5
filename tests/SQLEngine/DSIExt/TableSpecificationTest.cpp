#include "SQLEngine/DSIExt/TableSpecification.h"

#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/DDL/PrimaryKeyConstraint.h"
#include "SQLEngine/DDL/UniqueConstraint.h"
#include "Support/SharedPtr.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;

TEST(TableSpecification, TakesTheColumnsAndEveryConstraint) {
    std::vector<AutoPtr<TableConstraint>> constraints;
    constraints.emplace_back(new PrimaryKeyConstraint(std::vector<uint16_t>{0}));
    constraints.emplace_back(new UniqueConstraint(std::vector<uint16_t>{1}));
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"a"));
    Support::SharedPtr<TableSpecification> specification(new TableSpecification(
        orvex_wstring(u"c"), orvex_wstring(u"s"), orvex_wstring(u"t"), constraints, std::move(columns)));
    EXPECT_TRUE(constraints.empty());
    ASSERT_EQ(specification->GetConstraints().size(), 2u);
    EXPECT_EQ(specification->GetConstraints()[1]->GetConstraintType(), AE_UNIQUE_CONSTRAINT);
    EXPECT_EQ(specification->GetColumns()->GetColumnCount(), 1);
    EXPECT_EQ(Testing::Utf8(specification->GetTableName()), "t");

    std::vector<AutoPtr<TableConstraint>> none;
    EXPECT_ANY_THROW(
        TableSpecification(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"t"), none, nullptr));
}

}  // namespace
}  // namespace Orvex::SQLEngine
