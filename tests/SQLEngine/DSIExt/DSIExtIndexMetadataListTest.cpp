#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestIndex.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectError;
using Testing::Utf8;

Support::AutoPtr<IIndexMetadata> Index(const char16_t* name) {
    return Support::AutoPtr<IIndexMetadata>(new Testing::TestIndex(name));
}

std::string Names(IIndexMetadataList& list) {
    std::string names;
    for (uint64_t i = 0; i < list.GetIndexCount(); ++i) {
        names += Utf8(list.GetIndex(i)->GetName()) + ";";
    }
    return names;
}

TEST(DSIExtIndexMetadataList, EmptyListFindsNothingAndRefusesPositions) {
    DSIExtIndexMetadataList list(false);
    EXPECT_EQ(list.FindIndex(u"x"), nullptr);
    EXPECT_EQ(list.GetIndexCount(), 0u);
    ExpectError<SEInvalidArgumentException>([&] { list.GetIndex(0); }, "InvalidArgument",
                                            {"DSIExtIndexMetadataList", "54"});
    ExpectError<SEInvalidArgumentException>([&] { list.AddIndex(nullptr); }, "InvalidArgument",
                                            {"DSIExtIndexMetadataList", "38"});
}

TEST(DSIExtIndexMetadataList, NamesAreUniqueUnderTheCaseRule) {
    DSIExtIndexMetadataList folding(false);
    folding.AddIndex(Index(u"ix_a"));
    ExpectError<SEInvalidArgumentException>([&] { folding.AddIndex(Index(u"IX_A")); }, "InvalidArgument",
                                            {"DSIExtIndexMetadataList", "43"});
    ASSERT_NE(folding.FindIndex(u"Ix_A"), nullptr);
    EXPECT_EQ(Utf8(folding.FindIndex(u"Ix_A")->GetName()), "ix_a");

    DSIExtIndexMetadataList exact(true);
    exact.AddIndex(Index(u"ix_a"));
    exact.AddIndex(Index(u"IX_A"));
    EXPECT_EQ(exact.FindIndex(u"Ix_A"), nullptr);
    EXPECT_EQ(Names(exact), "ix_a;IX_A;");
}

TEST(DSIExtIndexMetadataList, RemoveKeepsTheOrderOfTheRest) {
    DSIExtIndexMetadataList::Entries entries;
    entries.push_back(Index(u"a"));
    entries.push_back(Index(u"b"));
    entries.push_back(Index(u"c"));
    DSIExtIndexMetadataList list(entries, false);
    EXPECT_TRUE(entries.empty());
    ExpectError<SEInvalidArgumentException>([&] { list.RemoveIndex(uint64_t{3}); }, "InvalidArgument",
                                            {"DSIExtIndexMetadataList", "97"});
    Support::AutoPtr<IIndexMetadata> middle = list.RemoveIndex(uint64_t{1});
    EXPECT_EQ(Utf8(middle->GetName()), "b");
    EXPECT_EQ(Names(list), "a;c;");
    EXPECT_EQ(list.RemoveIndex(Support::orvex_wstring(u"zz")), nullptr);
    EXPECT_EQ(Names(list), "a;c;");
    uint64_t position = 0;
    EXPECT_TRUE(list.FindIndexPosition(u"C", position));
    EXPECT_EQ(position, 1u);
}

TEST(DSIExtIndexColumn, AnswersAsTheTableColumnWithItsOwnSortOrder) {
    Support::AutoPtr<DSI::DSIResultSetColumn> column =
        DSI::Testing::MakeColumn(DSI::Testing::kVarChar, u"C1", 20);
    DSIExtIndexColumn indexColumn(column.get(), INDEX_SORT_DESCENDING);
    Support::orvex_wstring name;
    indexColumn.GetName(name);
    EXPECT_EQ(Utf8(name), "C1");
    EXPECT_EQ(indexColumn.GetMetadata(), column->GetMetadata());
    EXPECT_EQ(indexColumn.GetColumnSize(), column->GetColumnSize());
    EXPECT_EQ(indexColumn.GetSortOrder(), INDEX_SORT_DESCENDING);
}

}  // namespace
}  // namespace Orvex::SQLEngine
