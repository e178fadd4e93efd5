// The text and GraphViz dumps of one five-node tree whose literal holds a quote and a line break.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AEGraphVizLogVisitor.h"
#include "SQLEngine/AETree/AETreeLogVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/TextFile.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;

// SELECT t.a, 'it"s<LF>x' FROM t
AutoPtr<AEProject> FiveNodeTree() {
    AutoPtr<AETable> table = Testing::MakeTableNode(u"t", {u"a", u"b"});
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(Testing::MakeColumnRef(table.get(), 0));
    list->AddNode(Support::SharedPtr<AEValueExpr>(new AELiteral(2, u"it\"s\nx", false, false)));
    return AutoPtr<AEProject>(new AEProject(std::move(table), std::move(list)));
}

std::string Id(const AENode* node) {
    return "n" + std::to_string(reinterpret_cast<uintptr_t>(node));
}

TEST(AETreeDump, TextLinesIndentFourSpacesPerLevel) {
    AutoPtr<AEProject> root = FiveNodeTree();
    Testing::CollectingLogger log;
    AETreeLogVisitor visitor(&log);
    for (AETreeWalker walker(root.get()); walker.HasMore();) {
        visitor.SetLevel(walker.GetNextLevel());
        walker.GetNext()->Accept(visitor);
    }
    EXPECT_EQ(log.text,
              "AEProject\n"
              "    AETable: t\n"
              "    AEValueList\n"
              "        AEColumn: t.a\n"
              "        AELiteral: it\"s\\nx; Character String Literal\n");
}

TEST(AETreeDump, GraphVizEdgesAndEscapedLabels) {
    AutoPtr<AEProject> root = FiveNodeTree();
    char path[] = "/tmp/aetree-dot-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        Support::TextFile file(Support::orvex_wstring(path), Support::FILE_OPEN_WRITE_NEW);
        file.WriteLine("digraph query {");
        AEGraphVizLogVisitor visitor(&file);
        for (AETreeWalker walker(root.get()); walker.HasMore();) {
            walker.GetNext()->Accept(visitor);
        }
        file.WriteLine("}");
    }
    std::string text;
    {
        Support::TextFile file(Support::orvex_wstring(path), Support::FILE_OPEN_READ);
        std::string line;
        while (file.ReadLine(line)) {
            text += line + "\n";
        }
    }
    unlink(path);
    const AENode* table = root->GetChild(0);
    const AENode* list = root->GetChild(1);
    const AENode* column = list->GetChild(0);
    const AENode* literal = list->GetChild(1);
    EXPECT_EQ(text, "digraph query {\n" + Id(root.get()) + " -> " + Id(table) + "\n" + Id(table) +
                        "[label = \"AETable: t\"]\n" + Id(root.get()) + " -> " + Id(list) + "\n" + Id(list) +
                        "[label = \"AEValueList\"]\n" + Id(list) + " -> " + Id(column) + "\n" + Id(column) +
                        "[label = \"AEColumn: t.a\"]\n" + Id(list) + " -> " + Id(literal) + "\n" +
                        Id(literal) +
                        "[label = \"AELiteral: it\\\"s\\nx; Character String Literal\"]\n"
                        "}\n");
}

}  // namespace
}  // namespace Orvex::SQLEngine
