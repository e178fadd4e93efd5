#include "SQLEngine/ETree/ETTreeLog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETNodeIterator.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETTreeWalker.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountAggrFn.h"
#include "SQLEngine/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/DSIExt/DumpDirectory.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;
using Support::orvex_wstring;
using Support::SharedPtr;

// A node of any shape, named by its log text.
class Shape : public ETNode {
public:
    explicit Shape(std::u16string name, std::vector<Shape*> children = {}) : m_name(std::move(name)) {
        for (Shape* child : children) {
            m_children.emplace_back(child);
        }
    }
    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return m_children.size(); }
    ETNode* GetChild(uint64_t index) override { return m_children.at(index).get(); }
    orvex_wstring GetLogString() const override { return orvex_wstring(m_name); }

private:
    std::u16string m_name;
    std::vector<std::unique_ptr<Shape>> m_children;
};

std::vector<std::pair<uint64_t, std::string>> Walk(ETNode* root) {
    std::vector<std::pair<uint64_t, std::string>> steps;
    for (ETTreeWalker walker(root); walker.HasMore();) {
        const uint64_t level = walker.GetNextLevel();
        steps.emplace_back(level, Utf8(walker.GetNext()->GetLogString()));
    }
    return steps;
}

TEST(ETTreeWalker, WalksPreOrderWithDepths) {
    // A with children B, C, E; C has D.
    Shape tree(u"A", {new Shape(u"B"), new Shape(u"C", {new Shape(u"D")}), new Shape(u"E")});
    EXPECT_EQ(Walk(&tree), (std::vector<std::pair<uint64_t, std::string>>{
                               {0, "A"}, {1, "B"}, {1, "C"}, {2, "D"}, {1, "E"}}));

    Shape single(u"only");
    ETTreeWalker walker(&single);
    EXPECT_EQ(walker.GetNext(), &single);
    EXPECT_FALSE(walker.HasMore());
    ExpectInvalidOperation([&] { walker.GetNextLevel(); }, "GetNextLevel");
    ExpectInvalidOperation([&] { walker.GetNext(); }, "GetNext");
    ExpectInvalidArgument([] { ETTreeWalker nothing(nullptr); });

    ETNodeIterator children(&tree);
    std::string names;
    while (children.HasMore()) {
        names += Utf8(children.GetNext()->GetLogString());
    }
    EXPECT_EQ(names, "BCE");
    ExpectInvalidOperation([&] { children.GetNext(); }, "GetNext");
    ExpectInvalidArgument([] { ETNodeIterator nothing(nullptr); });
}

TEST(ETTreeLog, TextJoinsIndentedLinesWithoutATrailingBreak) {
    Shape tree(u"A", {new Shape(u"B", {new Shape(u"C"), new Shape(u"D")})});
    EXPECT_EQ(Utf8(ETTreeLog::GetTreeText(&tree)), "A\r\n    B\r\n        C\r\n        D");
    Shape single(u"only");
    EXPECT_EQ(Utf8(ETTreeLog::GetTreeText(&single)), "only");
}

// A visitor that does not handle a node kind fails loudly; a node's address is the one it visits.
TEST(ETNodeVisitor, UnhandledKindsReachTheThrowingDefault) {
    class Recorder : public ETNodeVisitor {
    public:
        ETNode* m_seen = nullptr;

    protected:
        void DefaultVisit(ETNode* node) override { m_seen = node; }
    };
    SharedPtr<ETValueExpr> parameter(new ETParameter(nullptr, 0, false, nullptr));
    ETValueList list;
    list.AddNode(parameter);
    // Aggregates are visited too, or the tree log would leave them out.
    const Support::AutoPtr<Support::SqlTypeMetadata> integer =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_INTEGER, false, 0);
    ETCountAggrFn count(SharedPtr<ETValueExpr>(new ETNull()), integer.get());
    Recorder recorder;
    for (ETNode* node : std::vector<ETNode*>{parameter.Get(), &list, &count}) {
        node->Accept(recorder);
        EXPECT_EQ(recorder.m_seen, node);
    }
    ETNodeVisitor base;
    ExpectInvalidOperation([&] { list.Accept(base); }, "DefaultVisit");
}

// The log holds the tree's names only: a literal's or a parameter's value never reaches the file, and a
// cached value shows the node it wraps.
TEST(ETTreeLog, WritesNamesOnlyIntoAnOwnerOnlyFile) {
    DumpDirectory directory;
    const char secret[] = "s3cret";
    SharedPtr<ETValueExpr> literal(new ETVariableLiteral(orvex_wstring(u"hunter2")));
    SharedPtr<ETValueExpr> parameter(new ETParameter(secret, sizeof(secret) - 1, false, nullptr));
    ETValueList list;
    list.AddNode(literal);
    list.AddNode(parameter);
    list.AddNode(SharedPtr<ETValueExpr>(new ETCachedValueExpr(SharedPtr<ETValueExpr>(new ETNull()))));
    for (int run = 0; run < 2; ++run) {
        ETTreeLog log(orvex_wstring(u"ETree.log"));
        log.LogTrace("Orvex::SQLEngine", "ETResult", "LogETree", "%s", "ETree ==");
        log.LogTree(&list);
    }
    const std::string text = directory.Read("ETree.log");
    const std::string lines =
        "ETResult::LogETree: ETree ==\nETValueList\n    ETVariableLiteral\n    ETParameter\n"
        "    ETNull\n        ETNull\n";
    const size_t first = text.find(lines);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(lines, first + 1), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(text.find(secret), std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat((directory.Path() + "/ETree.log").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Off unless engine property 8 is exactly "Y", and then written whatever the driver's log level (the
// dump directory sets it to 0).
TEST(ETTreeLog, WrittenOnlyWhenTheEngineAsks) {
    TestContext context;
    ETValueList tree;
    tree.AddNode(SharedPtr<ETValueExpr>(new ETNull()));
    {
        DumpDirectory directory;
        for (const char16_t* value : {u"N", u"y"}) {
            context.Engine().SetEngineSwitch(8, value);
            context.Make();
            ETTreeLog::LogETree(*context.get(), &tree);
            EXPECT_EQ(directory.Read("ETree.log"), "");
        }
        context.Engine().SetEngineSwitch(8, u"Y");
        context.Make();
        ETTreeLog::LogETree(*context.get(), &tree);
        EXPECT_NE(
            directory.Read("ETree.log")
                .find("ETResult::LogETree: ETree " + std::string(58, '=') + "\nETValueList\n    ETNull\n"),
            std::string::npos);
    }
    DumpDirectory workingDirectory(".");
    ETTreeLog::LogETree(*context.get(), &tree);
    EXPECT_NE(access("ETree.log", F_OK), 0);
}

TEST(ETTreeLog, NeverWritesThroughALink) {
    DumpDirectory directory;
    const std::string target = directory.Path() + "/target";
    std::ofstream(target) << "keep";
    ASSERT_EQ(symlink(target.c_str(), (directory.Path() + "/ETree.log").c_str()), 0);
    Shape tree(u"A");
    {
        ETTreeLog log(orvex_wstring(u"ETree.log"));
        log.LogTree(&tree);
    }
    EXPECT_EQ(directory.Read("target"), "keep");
}

}  // namespace
}  // namespace Orvex::SQLEngine
