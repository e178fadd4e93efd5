#include <utility>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumns.h"
#include "SQLEngine/DDL/PrimaryKeyConstraint.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"

#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using namespace Testing;

TEST(AEDataDefinition, ClonesCopyNamesAndShareTheTable) {
    AEDropTable drop(u"c", u"", u"t");
    AutoPtr<AEDropTable> dropCopy(drop.Clone());
    EXPECT_EQ(Utf8(dropCopy->GetCatalogName()), "c");
    EXPECT_EQ(Utf8(dropCopy->GetSchemaName()), "");
    EXPECT_EQ(Utf8(dropCopy->GetTableName()), "t");
    EXPECT_EQ(dropCopy->GetNumChildren(), 0u);
    ExpectInvalidArgument([&] { dropCopy->GetChild(0); });

    SharedPtr<DSIExtResultSet> table = MakeTable(u"", u"", u"t", {u"a"});
    AutoPtr<AEDropIndex> index(new AEDropIndex(u"i", table));
    AutoPtr<AEDropIndex> indexCopy(index->Clone());
    EXPECT_EQ(indexCopy->GetTable().Get(), table.Get());
    // Either node may go first: the table lives while one of them holds it.
    index.reset();
    table = SharedPtr<DSIExtResultSet>();
    EXPECT_EQ(Utf8(indexCopy->GetIndexName()), "i");
    Support::orvex_wstring name;
    indexCopy->GetTable()->GetTableName(name);
    EXPECT_EQ(Utf8(name), "t");
}

// CREATE UNIQUE INDEX i ON t (a DESC, b, c ASC)
TEST(AEDataDefinition, CreateIndexKeepsItsKeyColumnsInOrder) {
    SharedPtr<DSIExtResultSet> table = MakeTable(u"", u"", u"t", {u"a", u"b", u"c"});
    DSI::IColumns& columns = *table->GetSelectColumns();
    DSIExtIndexColumnList keys;
    keys.emplace_back(new DSIExtIndexColumn(columns.GetColumn(0), INDEX_SORT_DESCENDING));
    keys.emplace_back(new DSIExtIndexColumn(columns.GetColumn(1), INDEX_SORT_NOT_GIVEN));
    keys.emplace_back(new DSIExtIndexColumn(columns.GetColumn(2), INDEX_SORT_ASCENDING));
    AECreateIndex node(u"i", std::move(keys), u"", 1, table);
    EXPECT_NE(node.IsUnique(), 0);
    EXPECT_EQ(Utf8(node.GetIndexType()), "");
    EXPECT_EQ(node.GetNumChildren(), 0u);

    AutoPtr<AECreateIndex> copy(node.Clone());
    ASSERT_EQ(copy->GetIndexColumns().size(), 3u);
    const int32_t orders[] = {INDEX_SORT_DESCENDING, INDEX_SORT_NOT_GIVEN, INDEX_SORT_ASCENDING};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy->GetIndexColumns()[i].get(), node.GetIndexColumns()[i].get());
        EXPECT_EQ(copy->GetIndexColumns()[i]->GetSortOrder(), orders[i]);
        EXPECT_EQ(copy->GetIndexColumns()[i]->GetMetadata(),
                  columns.GetColumn(static_cast<uint16_t>(i))->GetMetadata());
    }
    EXPECT_EQ(copy->GetTable().Get(), table.Get());
    EXPECT_EQ(AECreateIndex(u"j", DSIExtIndexColumnList(), u"", 0, table).IsUnique(), 0);
}

TEST(AEDataDefinition, OnlyTablesOfferIndexes) {
    SharedPtr<DSIExtResultSet> table = MakeTable(u"", u"", u"t", {u"a"});
    AETable node(table);
    EXPECT_EQ(node.GetIndexMetadataList(), table->GetIndexMetadataList());
    AEDummyTable dummy;
    IIndexMetadataList* own = dummy.GetIndexMetadataList();
    EXPECT_EQ(own->GetIndexCount(), 0u);
    EXPECT_EQ(dummy.GetIndexMetadataList(), own);
}

TEST(AEDataDefinition, CreateTableSharesItsSpecification) {
    std::vector<AutoPtr<TableConstraint>> constraints;
    constraints.emplace_back(new PrimaryKeyConstraint({1, 0}));
    SharedPtr<TableSpecification> specification(new TableSpecification(
        u"", u"", u"t", constraints, AutoPtr<DSI::IColumns>(new DSI::DSIResultSetColumns())));
    AutoPtr<AECreateTable> node(new AECreateTable(specification));
    AutoPtr<AECreateTable> copy(node->Clone());
    EXPECT_EQ(copy->GetTableSpecification().Get(), specification.Get());
    EXPECT_EQ(copy->GetNumChildren(), 0u);
    // Either node may go first: the table definition lives while one of them holds it.
    specification = SharedPtr<TableSpecification>();
    node.reset();
    EXPECT_EQ(Utf8(copy->GetTableSpecification()->GetTableName()), "t");
    EXPECT_EQ(
        copy->GetTableSpecification()->GetConstraints().at(0)->GetAsPrimaryKeyConstraint()->GetColumns(),
        (std::vector<uint16_t>{1, 0}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
