#include <string>

#include <gtest/gtest.h>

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

    DSProductHelper::SetProductSetting("driver-name", orvex_wstring(""));
    EXPECT_FALSE(DSProductHelper::GetProductSetting("driver-name").IsNull());
    EXPECT_EQ("Orvex Spark ODBC Driver", Utf8(DSProductHelper::GetDriverName()));
    DSProductHelper::SetProductSetting("driver-name", orvex_wstring("Branded"));
    EXPECT_EQ("Branded", Utf8(DSProductHelper::GetDriverName()));
    DSProductHelper::SetProductSetting("driver-name", orvex_wstring());
    EXPECT_TRUE(DSProductHelper::GetProductSetting("driver-name").IsNull());

    const std::string directory = DSProductHelper::GetDriverDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ('/', directory.back());
}

}  // namespace
}  // namespace Orvex::DriverSupport
