#include "Support/Security/WindowsErrorFormatter.h"

#include <gtest/gtest.h>

#include "Platform/SSPI.h"
#include "tests/Support/Security/SecurityTestSupport.h"

namespace Orvex::Support::SecurityTest {
namespace {

TEST(WindowsErrorFormatter, StatusWithoutTextBecomesItsUnsignedValue) {
    struct Case {
        const char* name;
        int32_t status;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"FailureOfAnotherPackage", static_cast<int32_t>(0x80091234u), "Status Code: 2148078132"},
        {"Lowest", INT32_MIN, "Status Code: 2147483648"},
        {"AllBits", -1, "Status Code: 4294967295"},
        {"Positive", 0x90399, "Status Code: 590745"},
    };
    WindowsErrorFormatter formatter;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Narrow(formatter.FormatWindowsError(c.status)), c.expected);
    }
}

TEST(WindowsErrorFormatter, StatusOfThePackageGetsItsText) {
    WindowsErrorFormatter formatter;
    EXPECT_EQ(Narrow(formatter.FormatWindowsError(Orvex::Platform::SEC_E_INVALID_HANDLE))
                  .rfind("The security handle", 0),
              0u);
}

}  // namespace
}  // namespace Orvex::Support::SecurityTest
