#include <string>

#include <gtest/gtest.h>

#include "DSI/RecordingLogger.h"
#include "DriverSupport/DSProductHelper.h"

namespace Orvex::DriverSupport {
namespace {

using Support::orvex_wstring;

std::string Utf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

TEST(DSProductHelper, BrandingFallsBackToTheProductsOwnNames) {
    EXPECT_TRUE(DSProductHelper::GetProductSetting("dsn-port").IsNull());
    EXPECT_EQ("Orvex Spark ODBC Driver", Utf8(DSProductHelper::GetDriverName()));
    EXPECT_EQ("Orvex", Utf8(DSProductHelper::GetVendorName()));

    DSProductHelper::SetProductSetting("driver-name", orvex_wstring(""));
    DSProductHelper::SetProductSetting("vendor-name", orvex_wstring(""));
    EXPECT_FALSE(DSProductHelper::GetProductSetting("driver-name").IsNull());
    EXPECT_EQ("Orvex Spark ODBC Driver", Utf8(DSProductHelper::GetDriverName()));
    EXPECT_EQ("Orvex", Utf8(DSProductHelper::GetVendorName()));
    DSProductHelper::SetProductSetting("driver-name", orvex_wstring("Branded"));
    EXPECT_EQ("Branded", Utf8(DSProductHelper::GetDriverName()));
    DSProductHelper::SetProductSetting("driver-name", orvex_wstring());
    DSProductHelper::SetProductSetting("vendor-name", orvex_wstring());
    EXPECT_TRUE(DSProductHelper::GetProductSetting("driver-name").IsNull());

    const std::string directory = DSProductHelper::GetDriverDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ('/', directory.back());
}

TEST(DSProductHelper, ProductInfoGivesTheDefaultsTheSettingsLack) {
    const orvex_wstring name = DSProductHelper::GetDriverName();
    const orvex_wstring version = DSProductHelper::GetDriverVersion();
    DSProductHelper::SetProductInfo("tool", orvex_wstring("Tool Driver"), orvex_wstring("2.0.0.1"));
    EXPECT_EQ("tool", DSProductHelper::GetProductIdentifier());
    EXPECT_EQ("Tool Driver", Utf8(DSProductHelper::GetDriverName()));
    EXPECT_EQ("2.0.0.1", Utf8(DSProductHelper::GetDriverVersion()));
    DSProductHelper::SetProductSetting("version-number", orvex_wstring("3.1"));
    EXPECT_EQ("3.1", Utf8(DSProductHelper::GetDriverVersion()));
    DSProductHelper::SetProductSetting("version-number", orvex_wstring());
    DSProductHelper::SetProductInfo("", name, version);

    int module = 0;
    DSProductHelper::SetModuleHandle(&module);
    EXPECT_EQ(&module, DSProductHelper::GetModuleHandle());
    DSProductHelper::SetModuleHandle(nullptr);
}

// The prefix is made once per process: this is its only test, so that nothing makes it earlier.
TEST(DSProductHelper, LogFilePrefixDropsFileNameCharactersAndIsMadeAgainWhileEmpty) {
    DSProductHelper::SetProductSetting("driver-name", orvex_wstring(" #%&{}\\<>*?/$!'\":@+`|="));
    EXPECT_EQ("", DSProductHelper::GetLogFilePrefix());
    DSProductHelper::SetProductSetting("driver-name", orvex_wstring("My Dri/ver"));
    EXPECT_EQ("MyDriver", DSProductHelper::GetLogFilePrefix());
    DSProductHelper::SetProductSetting("driver-name", orvex_wstring("Other"));
    EXPECT_EQ("MyDriver", DSProductHelper::GetLogFilePrefix());
    DSProductHelper::SetProductSetting("driver-name", orvex_wstring());
}

TEST(DSProductHelper, ProductInfoIsLoggedAtDebugOnly) {
    DSI::Testing::RecordingLogger info(Support::LOG_INFO);
    DSProductHelper::LogProductInfo(info);
    EXPECT_TRUE(info.Lines().empty());

    DSI::Testing::RecordingLogger debug(Support::LOG_DEBUG);
    DSProductHelper::LogProductInfo(debug);
    ASSERT_EQ(4u, debug.Lines().size());
    EXPECT_EQ("DSProductHelper::LogProductInfo: Vendor name: Orvex", debug.Lines()[0]);
    EXPECT_EQ("DSProductHelper::LogProductInfo: Driver version: " + Utf8(DSProductHelper::GetDriverVersion()),
              debug.Lines()[2]);
    EXPECT_NE(std::string::npos, debug.Lines()[3].find(" loaded this 64-bit driver"));
}

}  // namespace
}  // namespace Orvex::DriverSupport
