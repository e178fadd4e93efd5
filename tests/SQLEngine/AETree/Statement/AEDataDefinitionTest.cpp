#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Orvex::SQLEngine
