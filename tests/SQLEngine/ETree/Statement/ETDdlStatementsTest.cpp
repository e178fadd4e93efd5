// CREATE and DROP TABLE and INDEX: the check at execution, and the work left to the data engine.
#include "SQLEngine/ETree/Statement/ETDdlStatements.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/ErrorException.h"
#include "tests/SQLEngine/AETree/TestTable.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/DSIExt/TestIndex.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Statement/MemoryTable.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::ThrownKey;

SharedPtr<TableSpecification> SpecificationOf(const char16_t* name) {
    std::vector<AutoPtr<TableConstraint>> constraints;
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"a"));
    return SharedPtr<TableSpecification>(
        new TableSpecification(u"db", u"", name, constraints, std::move(columns)));
}

std::string KeyOf(SESqlErrorId id) {
    return SESqlError::GetMessageKeyOf(id);
}

// The error's key and its first parameter.
template <class Action>
std::pair<std::string, std::string> DdlErrorOf(Action action) {
    try {
        action();
    } catch (const Support::ErrorException& e) {
        return {Testing::Utf8(e.GetMessageKeyOrText()),
                e.GetMessageParams().empty() ? "" : Testing::Utf8(e.GetMessageParams().front())};
    }
    return {"", ""};
}

class ETDdlStatementsFixture : public ::testing::Test {
protected:
    ETDdlStatementsFixture() {
        m_engine.Engine().AddTable(Testing::MakeTable(u"db", u"", u"t", {u"a"}));
        m_context = m_engine.MakeContext();
    }

    Testing::TestEngine m_engine;
    SharedPtr<DSIExtDataEngineContext> m_context;
};

TEST_F(ETDdlStatementsFixture, TablesAreCheckedAtEachExecutionAndTheWorkIsTheEngines) {
    SharedPtr<TableSpecification> existing = SpecificationOf(u"t");
    ETCreateTableStatement createExisting(m_context.Get(), existing);
    EXPECT_EQ(DdlErrorOf([&] { createExisting.Execute(); }),
              std::make_pair(KeyOf(SESqlErrorId::TableOrViewAlreadyExists), std::string("t")));
    // A new name reaches the engine, whose base refuses to create tables.
    ETCreateTableStatement createNew(m_context.Get(), SpecificationOf(u"n"));
    EXPECT_EQ(ThrownKey([&] { createNew.Execute(); }), "FuncNotSupported");

    ETDropTableStatement dropMissing(u"db", u"", u"n", m_context.Get());
    EXPECT_EQ(DdlErrorOf([&] { dropMissing.Execute(); }),
              std::make_pair(KeyOf(SESqlErrorId::TableOrViewNotFound), std::string("n")));
    ETDropTableStatement dropExisting(u"db", u"", u"t", m_context.Get());
    EXPECT_EQ(ThrownKey([&] { dropExisting.Execute(); }), "FuncNotSupported");

    EXPECT_EQ(ThrownKey([&] { ETCreateTableStatement none(m_context.Get(), nullptr); }), "InvalidArgument");
    for (ETDdlStatement* statement : std::vector<ETDdlStatement*>{&createNew, &dropExisting}) {
        EXPECT_EQ(statement->GetRowCount(), -1);
        EXPECT_EQ(statement->GetNumChildren(), 0u);
        EXPECT_EQ(ThrownKey([&] { statement->GetChild(0); }), "InvalidArgument");
    }
    EXPECT_EQ(createNew.GetNodeType(), 75);
    EXPECT_EQ(dropExisting.GetNodeType(), 77);
}

// A table whose index list the test fills, recording the index calls that reach it.
class IndexedMemoryTable : public Testing::MemoryTable {
public:
    IndexedMemoryTable() : MemoryTable(u"t", {{u"a"}}), m_indexes(false) {}

    IIndexMetadataList* GetIndexMetadataList() override { return &m_indexes; }
    void CreateIndex(const Support::orvex_wstring& name, const DSIExtIndexColumnList& columns,
                     const Support::orvex_wstring&, bool isUnique) override {
        m_created.push_back(Testing::Utf8(name));
        EXPECT_EQ(columns.size(), 1u);
        EXPECT_TRUE(isUnique);
    }
    void DropIndex(IIndexMetadata* index) override { m_dropped.push_back(Testing::Utf8(index->GetName())); }

    DSIExtIndexMetadataList m_indexes;
    std::vector<std::string> m_created;
    std::vector<std::string> m_dropped;
};

TEST_F(ETDdlStatementsFixture, IndexesAreLookedUpByTheTablesOwnRule) {
    SharedPtr<IndexedMemoryTable> table(new IndexedMemoryTable());
    table->m_indexes.AddIndex(AutoPtr<IIndexMetadata>(new Testing::TestIndex(u"ix")));
    DSIExtIndexColumnList columns;
    columns.emplace_back(
        new DSIExtIndexColumn(table->GetSelectColumns()->GetColumn(0), INDEX_SORT_ASCENDING));

    ETCreateIndexStatement createExisting(u"IX", columns, u"", true, table);
    EXPECT_EQ(DdlErrorOf([&] { createExisting.Execute(); }),
              std::make_pair(KeyOf(SESqlErrorId::IndexAlreadyExists), std::string("IX")));
    ETCreateIndexStatement createNew(u"iy", columns, u"", true, table);
    createNew.Execute();
    EXPECT_EQ(table->m_created, std::vector<std::string>{"iy"});

    ETDropIndexStatement dropMissing(u"iz", table);
    EXPECT_EQ(DdlErrorOf([&] { dropMissing.Execute(); }),
              std::make_pair(KeyOf(SESqlErrorId::IndexNotFound), std::string("iz")));
    ETDropIndexStatement dropExisting(u"ix", table);
    dropExisting.Execute();
    EXPECT_EQ(table->m_dropped, std::vector<std::string>{"ix"});
    EXPECT_EQ(createNew.GetNodeType(), 74);
    EXPECT_EQ(dropExisting.GetNodeType(), 76);
}

}  // namespace
}  // namespace Orvex::SQLEngine
