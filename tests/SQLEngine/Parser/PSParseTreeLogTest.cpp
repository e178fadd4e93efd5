#include "SQLEngine/Parser/PSParseTreeLog.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/OrvexSettingReader.h"
#include "Support/ScratchDirectory.h"
#include "Support/TemporaryRegistry.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;

class ParseTreeLogFile : public testing::Test {
protected:
    void SetUp() override {
        // The driver-wide log is off: the dump is written all the same.
        m_registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\nLogLevel=0\nLogPath=" + m_directory.Path() + "\n");
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    }
    void TearDown() override { Support::OrvexSettingReader::Destroy(); }

    std::string ReadDump() const {
        std::ifstream file(m_directory.Path() + "/ParseTree.log");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Support::TemporaryRegistry m_registry;
    Support::Testing::ScratchDirectory m_directory;
};

TEST_F(ParseTreeLogFile, TreeLinesStandAloneAfterAPrefixedHeader) {
    Testing::LimitProperties properties;
    PSLimitChecker checker(properties.Lookup(), true, false);
    PSParseTreeBuilder builder(&checker, orvex_wstring(u"SELECT a FROM t WHERE b LIKE '5%'"));
    Support::AutoPtr<PSRootParseNode> tree = builder.Parse();
    {
        PSParseTreeLog log(orvex_wstring(u"ParseTree.log"));
        log.LogTrace("Orvex::SQLEngine", "DSIExtSqlDataEngine", "Prepare", "%s", "ParseTree ==");
        log.LogParseTree(tree->GetRoot());
    }
    const std::string dump = ReadDump();
    const std::string::size_type headerEnd = dump.find('\n');
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_NE(dump.find("TRACE"), std::string::npos);
    EXPECT_NE(dump.substr(0, headerEnd).find("DSIExtSqlDataEngine::Prepare: ParseTree =="),
              std::string::npos);
    EXPECT_EQ(dump.substr(headerEnd + 1), Testing::ParseTreeText(tree->GetRoot()));
}

}  // namespace
}  // namespace Orvex::SQLEngine
