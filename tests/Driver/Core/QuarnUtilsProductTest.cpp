#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/QuarnUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::SparkODBC {
namespace {

using DriverSupport::DSProductHelper;
using Support::orvex_wstring;

// Sets a product setting for one scope; a null value means absent.
class ProductSetting {
public:
    ProductSetting(const char* key, const char* value) : m_key(key) {
        DSProductHelper::SetProductSetting(m_key, value == nullptr ? orvex_wstring() : orvex_wstring(value));
    }
    ~ProductSetting() { DSProductHelper::SetProductSetting(m_key, orvex_wstring()); }
    ProductSetting(const ProductSetting&) = delete;
    ProductSetting& operator=(const ProductSetting&) = delete;

private:
    std::string m_key;
};

TEST(QuarnUtilsProduct, SettingsReadOnEveryCall) {
    const struct {
        const char* value;
        SOAuthMech expected;
    } mechanisms[] = {{"8", AUTH_HTTPS},     {"0", AUTH_NONE},     {"9", AUTH_USER_NAME},
                      {"x", AUTH_USER_NAME}, {"", AUTH_USER_NAME}, {nullptr, AUTH_USER_NAME}};
    for (const auto& c : mechanisms) {
        SCOPED_TRACE(c.value == nullptr ? "(absent)" : c.value);
        ProductSetting setting("dsn-auth-mech", c.value);
        EXPECT_EQ(c.expected, QuarnUtils::GetDsnAuthMech());
        EXPECT_EQ(std::to_string(c.expected), QuarnUtils::GetDsnAuthMechText());
    }

    EXPECT_TRUE(QuarnUtils::GetProductBoolSetting("get-tbls-with-query", true));
    {
        ProductSetting setting("get-tbls-with-query", "true");
        EXPECT_FALSE(QuarnUtils::GetProductBoolSetting("get-tbls-with-query", true));
    }
    {
        ProductSetting setting("get-tbls-with-query", "1");
        EXPECT_TRUE(QuarnUtils::GetProductBoolSetting("get-tbls-with-query", false));
    }

    SOAuthMech mechanism = AUTH_HDINSIGHT_SERVICE;
    QuarnUtils::MapHDInsightAuthMechIfSuppressed(mechanism);
    EXPECT_EQ(AUTH_HDINSIGHT_SERVICE, mechanism);
    {
        ProductSetting setting("supress-hdinsight", "1");
        QuarnUtils::MapHDInsightAuthMechIfSuppressed(mechanism);
        EXPECT_EQ(AUTH_USER_NAME_PASSWORD, mechanism);
    }

    SOServiceDiscoveryMode mode = DISCOVERY_ZOOKEEPER;
    EXPECT_FALSE(QuarnUtils::ApplyServiceDiscoverySuppression(mode));
    EXPECT_EQ(DISCOVERY_ZOOKEEPER, mode);
    {
        ProductSetting setting("supress-service-discovery", "1");
        EXPECT_TRUE(QuarnUtils::ApplyServiceDiscoverySuppression(mode));
        EXPECT_EQ(DISCOVERY_NONE, mode);
    }

    EXPECT_FALSE(QuarnUtils::IsVendorBrandedDriver());
    ProductSetting branded("driver-name", "Tarrow Hive ODBC Driver");
    EXPECT_TRUE(QuarnUtils::IsVendorBrandedDriver());
}

// The cached getters keep their first answer for the process, so each check runs in a fresh copy of
// this program and reports what differed through its exit status and error output.
class QuarnUtilsCachedDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

template <typename T>
void Check(std::ostringstream& failures, const char* what, const T& expected, const T& actual) {
    if (!(expected == actual)) {
        failures << what << ": expected " << expected << ", got " << actual << "\n";
    }
}

[[noreturn]] void ExitWith(const std::ostringstream& failures) {
    std::fputs(failures.str().c_str(), stderr);
    std::_Exit(failures.str().empty() ? 0 : 1);
}

TEST_F(QuarnUtilsCachedDeathTest, BadProductValuesGiveDefaultsForTheWholeProcess) {
    EXPECT_EXIT(
        {
            std::ostringstream failures;
            {
                ProductSetting type("dsn-hs-type", "4");
                ProductSetting port("dsn-port", "70000");
                ProductSetting length("default-string-column-length", "abc");
                Check(failures, "server type", std::string("3"), QuarnUtils::GetDsnServerType());
                Check(failures, "port", std::string("10000"), QuarnUtils::GetDsnPort());
                Check(failures, "length", 255, QuarnUtils::GetDefaultStringColumnLength());
            }
            ProductSetting length("default-string-column-length", "-5");
            Check(failures, "length later", 255, QuarnUtils::GetDefaultStringColumnLength());
            ExitWith(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(QuarnUtilsCachedDeathTest, GoodProductValuesAreTaken) {
    EXPECT_EXIT(
        {
            std::ostringstream failures;
            ProductSetting type("dsn-hs-type", "2");
            ProductSetting port("dsn-port", "8080");
            ProductSetting length("default-string-column-length", "-5");
            Check(failures, "server type", std::string("2"), QuarnUtils::GetDsnServerType());
            Check(failures, "port", std::string("8080"), QuarnUtils::GetDsnPort());
            Check(failures, "length", -5, QuarnUtils::GetDefaultStringColumnLength());
            ExitWith(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(QuarnUtilsCachedDeathTest, DriverWideSettingsComeFromTheDriverKey) {
    EXPECT_EXIT(
        {
            std::ostringstream failures;
            {
                Support::TemporaryRegistry registry;
                registry.WriteSystem(
                    "[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nPort=20000\nSSP_hive.mode=strict\n"
                    "[SOFTWARE\\Orvex\\Other\\Driver]\nHost=elsewhere\n");
                Check(failures, "path", std::string("SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver"),
                      QuarnUtils::GetDriverRegistryPath().GetAsEncodedString(Support::ENC_UTF8));
                std::string value = "untouched";
                Check(failures, "found", true, QuarnUtils::GetDriverRegistryValue("port", value));
                Check(failures, "port", std::string("20000"), value);
                Check(failures, "absent", false, QuarnUtils::GetDriverRegistryValue("Host", value));
                Check(failures, "absent untouched", std::string("20000"), value);
                Check(failures, "absent wide", true, QuarnUtils::GetDriverRegistryWValue("Host").IsNull());
                Check(failures, "count", size_t{2}, QuarnUtils::GetDriverRegistrySettings().size());
                // Written after the first read: not seen.
                registry.WriteSystem("[SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver]\nPort=1\n");
                Check(failures, "cached", std::string("20000"),
                      QuarnUtils::GetDriverRegistryWValue("PORT").GetAsEncodedString(Support::ENC_UTF8));
            }
            ExitWith(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Orvex::SparkODBC
