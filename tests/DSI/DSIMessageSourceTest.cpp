#include "DSI/DSIMessageSource.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIMessageCache.h"
#include "DSI/XmlMessageFile.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/ScratchDirectory.h"
#include "Support/TemporaryRegistry.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
namespace {

using Support::orvex_wstring;
using Support::Testing::ScratchDirectory;
using Support::Testing::WriteWholeFile;

std::string Utf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

class MessageSourceFixture : public testing::Test {
protected:
    void SetUp() override {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
        Support::OrvexSettingReader::SetSetting("ERRORMESSAGESPATH", m_dir.Path());
        std::filesystem::create_directory(m_dir / "en-US");
        WriteWholeFile(m_dir / "en-US/ODBCMessages.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Messages>
  <Package ID="3" DefaultComponent="Support">
    <Error Key="OnlyInThree" NativeErrorCode="30">in three</Error>
  </Package>
  <Package ID="2" DefaultComponent="DSI">
    <Error Key="Twice" NativeErrorCode="7" Params="1">%1% and %1%</Error>
    <Error Key="Twice" NativeErrorCode="8">second</Error>
    <Error Key="Second" NativeErrorCode="9">only %2% here</Error>
    <Error Key="NoComponent" NativeErrorCode="10" Component="">plain</Error>
    <Error Key="Odd" NativeErrorCode="11">%x% %1%</Error>
    <Error Key="Child" NativeErrorCode="12">before <b>bold</b> after</Error>
    <Error Key="Entity" NativeErrorCode="13">a &amp; b &#233;</Error>
  </Package>
  <Package ID="1">
    <Error Key="Bare" NativeErrorCode="1">bare</Error>
    <Error Key="Later" NativeErrorCode="2">from a later package</Error>
  </Package>
</Messages>
)");
    }
    void TearDown() override { Support::OrvexSettingReader::Destroy(); }

    std::string Load(DSIMessageSource& source, const std::string& locale, const char16_t* key,
                     int32_t component, const std::vector<orvex_wstring>& parameters,
                     int32_t* code = nullptr) {
        orvex_wstring text;
        int32_t native = 0;
        source.LoadMessage(locale, orvex_wstring(key), component, parameters, text, native);
        if (code != nullptr) {
            *code = native;
        }
        return Utf8(text);
    }

    Support::TemporaryRegistry m_registry;
    ScratchDirectory m_dir;
};

TEST_F(MessageSourceFixture, BuildsTextsFromTheFile) {
    DSIMessageSource source(true);
    int32_t code = 0;
    EXPECT_EQ(Load(source, "en-US", u"Twice", 2, {u"a"}, &code), "[Orvex][DSI] (7) a and a");
    EXPECT_EQ(code, 7);
    EXPECT_EQ(Load(source, "en-US", u"NoComponent", 2, {}), "[Orvex](10) plain");
    EXPECT_EQ(Load(source, "en-US", u"Bare", 1, {}), "[Orvex](1) bare");
    EXPECT_EQ(Load(source, "en-US", u"Child", 2, {}), "[Orvex][DSI] (12) before bold");
    EXPECT_EQ(Load(source, "en-US", u"Entity", 2, {}), "[Orvex][DSI] (13) a & b \u00e9");
    // From the first matching package on, to the end of the file; later packages change nothing.
    EXPECT_EQ(Load(source, "en-US", u"Later", 2, {}), "[Orvex][DSI] (2) from a later package");
    // Only in a package of another id that comes before the matching one.
    EXPECT_EQ(Load(source, "en-US", u"OnlyInThree", 2, {}, &code),
              "[DSI]: Error message not found: OnlyInThree");
    EXPECT_EQ(code, -1);
}

TEST_F(MessageSourceFixture, SubstitutesPlaceholders) {
    struct Case {
        const char* message;
        std::vector<orvex_wstring> parameters;
        const char* expected;
    };
    const Case cases[] = {
        {"%1% and %1%", {u"a"}, "a and a"},   {"only %2% here", {u"a"}, "only %2% here"},
        {"%x% %1%", {u"a"}, "%x% a"},         {"100% sure", {u"a"}, "100% sure"},
        {"%% and %1%", {u"a"}, "%% and a"},   {"%0% stays", {}, "%0% stays"},
        {"%-3% stays", {u"a"}, "%-3% stays"}, {"%2%, %1%", {u"a", u"b"}, "b, a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Utf8(DSIMessageSource::GetParmeterizedMessage(orvex_wstring(c.message), c.parameters)),
                  c.expected);
    }
}

TEST_F(MessageSourceFixture, MissingMessagesExplainThemselves) {
    DSIMessageSource source(true);
    int32_t code = 0;
    EXPECT_EQ(Load(source, "en-US", u"X", 55, {}, &code), "[DSI] Invalid source component ID: 55");
    EXPECT_EQ(code, -1);
    // A standard component falls back to en-US; the answer is then cached for the asked locale.
    EXPECT_EQ(Load(source, "de-DE", u"Bare", 1, {}), "[Orvex](1) bare");
    // A registered component has no fallback; the text names the path of the asked locale.
    source.RegisterMessageFile("VendorMessages", 100);
    WriteWholeFile(m_dir / "en-US/VendorMessages.xml",
                   R"(<M><Package ID="100"><Error Key="V" NativeErrorCode="5">vendor</Error></Package></M>)");
    EXPECT_EQ(Load(source, "en-US", u"V", 100, {}), "[Orvex](5) vendor");
    EXPECT_EQ(Load(source, "de-DE", u"V", 100, {}, &code),
              "[DSI] The error message V could not be found in the de-DE locale. Check that " + m_dir.Path() +
                  "/de-DE/VendorMessages.xml exists.");
    EXPECT_EQ(code, -1);
    // The second file-name form, and a file that arrives after a failed lookup.
    WriteWholeFile(
        m_dir / "VendorMessages_de-DE.xml",
        R"(<M><Package ID="100"><Error Key="V" NativeErrorCode="6">Anbieter</Error></Package></M>)");
    EXPECT_EQ(Load(source, "de-DE", u"V", 100, {}), "[Orvex](6) Anbieter");
    // Standard ids cannot be re-pointed.
    source.RegisterMessageFile("VendorMessages", 3);
    EXPECT_EQ(Load(source, "en-US", u"OnlyInThree", 3, {}), "[Orvex][Support] (30) in three");
    source.SetVendorName(u"Other");
    EXPECT_EQ(Load(source, "en-US", u"OnlyInThree", 3, {}), "[Orvex][Support] (30) in three");  // cached
    EXPECT_EQ(Load(source, "en-US", u"Second", 2, {}), "[Other][DSI] (9) only %2% here");
}

// The locale becomes part of a path: anything but a locale tag reads as the default locale.
TEST_F(MessageSourceFixture, HostileLocaleIsNeverAPath) {
    std::filesystem::create_directories(m_dir / "secret");
    WriteWholeFile(
        m_dir / "secret/ODBCMessages.xml",
        R"(<M><Package ID="1"><Error Key="Bare" NativeErrorCode="99">leaked</Error></Package></M>)");
    DSIMessageSource source(false);
    for (const char* locale : {"../secret", "en-US/../secret", "a/b", "", "x"}) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(Load(source, locale, u"Bare", 1, {}), "(1) bare");
    }
}

TEST_F(MessageSourceFixture, MalformedFilesReportWhereAndBadNumbersThrow) {
    WriteWholeFile(m_dir / "en-US/ODBCMessages.xml",
                   R"(<M><Package ID="2"><Error Key="A" NativeErrorCode="1">a</Error><oops></M>)");
    DSIMessageSource source(false);
    int32_t code = 0;
    // The error comes in the block where the message was found: the text says what went wrong.
    const std::string text = Load(source, "en-US", u"A", 2, {}, &code);
    EXPECT_EQ(text.rfind("[DSI] Parsing error occurred at line 1 of file '" + m_dir.Path() +
                             "/ODBCMessages' while looking for message with ID 'A': ",
                         0),
              0u)
        << text;
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Load(source, "en-US", u"Missing", 2, {}, &code), "[DSI]: Error message not found: Missing");
    EXPECT_EQ(code, -1);

    WriteWholeFile(m_dir / "en-US/ODBCMessages.xml",
                   R"(<M><Package ID="two"><Error Key="A" NativeErrorCode="1">a</Error></Package></M>)");
    DSIMessageSource fresh(false);
    orvex_wstring message;
    EXPECT_THROW(fresh.LoadMessage("en-US", orvex_wstring(u"A"), 2, message, code), Support::ErrorException);
}

// A message whose element closes after the first 8192-byte block, in a file of exactly one block.
TEST_F(MessageSourceFixture, ReadsAcrossBlocks) {
    std::string head = R"(<M><Package ID="2"><Error Key="Long" NativeErrorCode="3">)";
    const std::string tail = "</Error></Package></M>";
    const std::string body(8192 - head.size() - tail.size(), 'x');
    WriteWholeFile(m_dir / "en-US/ODBCMessages.xml", head + body + tail);
    DSIMessageSource source(false);
    EXPECT_EQ(Load(source, "en-US", u"Long", 2, {}), "(3) " + body);
}

TEST(DSIMessageCache, FirstEntryStays) {
    DSIMessageCache cache;
    cache.AddMessage("en-US", orvex_wstring(u"K"), 2, orvex_wstring(u"first"), 1);
    cache.AddMessage("en-US", orvex_wstring(u"K"), 2, orvex_wstring(u"second"), 2);
    orvex_wstring text;
    int32_t code = 0;
    ASSERT_TRUE(cache.GetMessage("en-US", orvex_wstring(u"K"), 2, text, code));
    EXPECT_EQ(text, orvex_wstring(u"first"));
    EXPECT_FALSE(cache.GetMessage("en-US", orvex_wstring(u"k"), 2, text, code));
    EXPECT_FALSE(cache.GetMessage("en-US", orvex_wstring(u"K"), 3, text, code));
}

}  // namespace
}  // namespace Orvex::DSI
