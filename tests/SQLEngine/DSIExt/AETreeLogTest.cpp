#include "SQLEngine/DSIExt/AETreeLog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/TextFile.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/DumpDirectory.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;

// SELECT t.a FROM t
AutoPtr<AEProject> SmallTree() {
    AutoPtr<AETable> table = Testing::MakeTableNode(u"t", {u"a"});
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(Testing::MakeColumnRef(table.get(), 0));
    return AutoPtr<AEProject>(new AEProject(std::move(table), std::move(list)));
}

void DumpOnce(AENode* tree) {
    AETreeLog log(Support::orvex_wstring(u"AETree.log"));
    log.LogTrace("Orvex::SQLEngine", "DSIExtSqlDataEngine", "Prepare", "%s", "Pre-Optimize ==");
    log.LogAETree(tree);
}

TEST(AETreeLog, StatementsInARowAppendToOneLog) {
    Testing::DumpDirectory directory;
    AutoPtr<AEProject> tree = SmallTree();
    DumpOnce(tree.get());
    DumpOnce(tree.get());
    const std::string dump = directory.Read("AETree.log");
    const std::string treeLines = "AEProject\n    AETable: t\n    AEValueList\n        AEColumn: t.a\n";
    const size_t first = dump.find("DSIExtSqlDataEngine::Prepare: Pre-Optimize ==\n" + treeLines);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(dump.find("DSIExtSqlDataEngine::Prepare: Pre-Optimize ==\n" + treeLines, first + 1),
              std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat((directory.Path() + "/AETree.log").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(AETreeLog, GraphVizFilesReplaceTheirNamesakeInTheLogDirectory) {
    Testing::DumpDirectory directory;
    AutoPtr<AEProject> tree = SmallTree();
    for (int run = 0; run < 2; ++run) {
        AutoPtr<Support::TextFile> file = AETreeLog::OpenGraphVizFile("AETreePreOptimize.dot");
        ASSERT_NE(file, nullptr);
        AETreeLog::WriteAETreeGraphViz(*file, tree.get());
    }
    const std::string dot = directory.Read("AETreePreOptimize.dot");
    EXPECT_EQ(dot.rfind("digraph query {\n", 0), 0u);
    EXPECT_EQ(dot.find("digraph", 1), std::string::npos);
    EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
    EXPECT_NE(dot.find("[label = \"AEColumn: t.a\"]"), std::string::npos);
}

// The dumps hold SQL text: never into the working directory, never through a planted link.
TEST(AETreeLog, GraphVizFilesGoNowhereUnsafe) {
    {
        Testing::DumpDirectory workingDirectory(".");
        EXPECT_EQ(AETreeLog::OpenGraphVizFile("AETreePreOptimize.dot"), nullptr);
    }
    Testing::DumpDirectory directory;
    EXPECT_ANY_THROW(AETreeLog::OpenGraphVizFile("../AETreePreOptimize.dot"));
    const std::string target = directory.Path() + "/target";
    std::ofstream(target) << "keep";
    ASSERT_EQ(symlink(target.c_str(), (directory.Path() + "/AETreePreOptimize.dot").c_str()), 0);
    EXPECT_ANY_THROW(AETreeLog::OpenGraphVizFile("AETreePreOptimize.dot"));
    EXPECT_EQ(directory.Read("target"), "keep");
}

}  // namespace
}  // namespace Orvex::SQLEngine
