// The diagnostics read their texts from the real message files of the tree.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>

#include "DSI/DSIMessageSource.h"
#include "ODBC/DiagManager.h"
#include "ODBC/HandleGenerator.h"
#include "ODBC/ODBCTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"
#include "tests/SourceTree.h"

namespace Orvex::ODBC {
namespace {

using Support::orvex_wstring;
using Orvex::Testing::SourceRoot;

class DiagManagerMessages : public ::testing::Test {
protected:
    void SetUp() override {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
        Support::OrvexSettingReader::SetSetting("ERRORMESSAGESPATH", SourceRoot().string() + "/messages");
    }
    void TearDown() override { Support::OrvexSettingReader::Destroy(); }

    std::u16string Text(DiagManager& diag, SQLSMALLINT record, SQLINTEGER& native) {
        SQLWCHAR text[256] = {};
        EXPECT_EQ(diag.GetDiagRec(record, nullptr, &native, text, 256, nullptr), SQL_SUCCESS);
        return reinterpret_cast<const char16_t*>(text);
    }

    Support::TemporaryRegistry registry;
    Testing::ScopedPlatform platform;
};

TEST_F(DiagManagerMessages, ErrorsAndTruncationWarningsShowTheirFileTexts) {
    DSI::DSIMessageSource messages(false);
    DiagManager diag(&messages, orvex_wstring(u""), orvex_wstring(u""));
    HandleGenerator generator(0xFFFFFFFFFFFFFFFFu);
    generator.GenerateHandle();
    try {
        generator.GenerateHandle();
        FAIL() << "expected TooManyHandles";
    } catch (Support::ErrorException& e) {
        diag.PostError(e);
    }
    diag.PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID, u"StrRightTruncWarn", -1,
                     -1);

    SQLINTEGER native = 0;
    EXPECT_NE(Text(diag, 1, native).find(u"No more handles can be allocated."), std::u16string::npos);
    EXPECT_NE(native, -1);
    EXPECT_NE(Text(diag, 2, native).find(u"String data, right truncated."), std::u16string::npos);
    EXPECT_NE(native, -1);
}

}  // namespace
}  // namespace Orvex::ODBC
