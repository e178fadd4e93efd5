#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/DriverObjectsFixture.h"
#include "Driver/Core/QuarnUtils.h"
#include "ODBC/CreateDataStoreDriver.h"
#include "Support/AttributeData.h"
#include "Support/IMessageSource.h"

namespace Orvex::SparkODBC {
namespace {

using Support::orvex_wstring;

std::string SODriverUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

using SODriverObject = DriverObjectsFixture;

TEST_F(SODriverObject, SetsItsIdentityAndEncodings) {
    EXPECT_EQ(SODriverUtf8(*m_driver->GetProperty(3)->GetWStringValue()), "Spark ODBC");
    EXPECT_FALSE(m_driver->GetProperty(5)->GetWStringValue()->GetLength() == 0);
    EXPECT_EQ(m_driver->GetProperty(14)->GetInt16Value(), Support::ENC_UTF8);
    EXPECT_EQ(m_driver->GetProperty(15)->GetInt16Value(), Support::ENC_UTF16_LE);
    EXPECT_EQ(m_driver->GetProperty(20)->GetUInt32Value(), 1u);
}

TEST_F(SODriverObject, FindsTheDriverAndTransportMessagesUnderItsVendorName) {
    const struct {
        const char16_t* key;
        int32_t component;
        int32_t nativeCode;
    } cases[] = {
        {u"QuarnConnTimeoutError", 100, 103001},
        {u"TEAuthError", 200, 200001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        orvex_wstring message;
        int32_t nativeCode = 0;
        m_driver->GetMessageSource()->LoadMessage("en-US", orvex_wstring(c.key), c.component, message,
                                                  nativeCode);
        EXPECT_EQ(SODriverUtf8(message).rfind("[Orvex]", 0), 0u) << SODriverUtf8(message);
        EXPECT_EQ(nativeCode, c.nativeCode);
    }
}

// The library's own folder (here: the test program's) holds the message files unless a setting says
// otherwise.
TEST_F(SODriverObject, MessageFolderDefaultsToTheLibrarysOwn) {
    const std::string program = std::filesystem::canonical("/proc/self/exe");
    const std::string expected = std::filesystem::path(program).parent_path().string() + "/ErrorMessages";

    Support::OrvexSettingReader::SetErrorMessagesPath("");
    void* module = nullptr;
    Support::AutoPtr<DSI::IDriver> driver = ODBC::CreateDataStoreDriver(module);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(
        std::filesystem::weakly_canonical(Support::OrvexSettingReader::ReadSetting("ERRORMESSAGESPATH")),
        expected);
    driver.reset();

    Support::OrvexSettingReader::SetErrorMessagesPath("/opt/elsewhere");
    driver = ODBC::CreateDataStoreDriver(module);
    EXPECT_EQ(Support::OrvexSettingReader::ReadSetting("ERRORMESSAGESPATH"), "/opt/elsewhere");
}

// The ODBC layer starts the reader on a generic key; the factory must move it to the one key that the
// connection code reads its driver-wide defaults from as well.
TEST_F(SODriverObject, FactoryReadsTheSettingsUnderTheDriversOwnKey) {
    const std::string ownKey = SODriverUtf8(QuarnUtils::GetDriverRegistryPath());
    m_registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\nERRORMESSAGESPATH=/generic/messages\n[" + ownKey +
                         "]\nERRORMESSAGESPATH=/own/messages\n");
    void* module = nullptr;
    Support::AutoPtr<DSI::IDriver> driver = ODBC::CreateDataStoreDriver(module);
    EXPECT_EQ(Support::OrvexSettingReader::ReadSetting("ERRORMESSAGESPATH"), "/own/messages");
}

}  // namespace
}  // namespace Orvex::SparkODBC
