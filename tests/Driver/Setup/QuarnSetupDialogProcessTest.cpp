#include "Driver/Setup/QuarnSetupDialogProcess.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "ScopedEnvironmentVariable.h"

namespace Orvex::Quarn {
namespace {

// The test program carries the setup code, but no SetupDialog64 stands beside it: with a display or
// without, the dialog cannot be shown, and the configuration stays as it was.
TEST(QuarnSetupDialogProcess, WithoutTheProgramOrADisplayTheDialogFails) {
    ASSERT_NE(access(QuarnSetupDialogProcess::GetProgramPath().c_str(), F_OK), 0);
    SparkODBC::Testing::LogLineRecorder log;
    QuarnDSNConfiguration configuration(log);
    configuration.SetHost(Support::orvex_wstring(u"kept"));
    QuarnDialogMode mode;
    mode.title = Support::orvex_wstring(u"DSN Setup");
    const Orvex::Testing::ScopedEnvironmentVariable display("DISPLAY");
    const Orvex::Testing::ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY");
    wayland.Unset();
    for (const char* value : {":97", ""}) {
        SCOPED_TRACE(value);
        display.Set(value);
        EXPECT_EQ(QuarnSetupDialogProcess::ShowConfigurationDialog(configuration, mode, &log), -1);
        EXPECT_TRUE(configuration.GetHost() == Support::orvex_wstring(u"kept"));
    }
}

}  // namespace
}  // namespace Orvex::Quarn
