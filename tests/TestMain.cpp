// TestMain: the main of every GoogleTest program, which under CI counts a skipped case as a failure.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// A case skips only where something it needs is missing from the machine; CI machines are set up with
// everything (scripts/install-deps), so there a skip means a check silently did not run.
bool RunningUnderCi() {
    const char* value = std::getenv("CI");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0 &&
           std::strcmp(value, "false") != 0;
}

int ReportSkipsAsFailures() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (info.should_run() && info.result()->Skipped()) {
                std::fprintf(stderr, "[  SKIPPED ] %s.%s counts as a failure under CI\n", suite.name(),
                             info.name());
            }
        }
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (result == 0 && RunningUnderCi() && testing::UnitTest::GetInstance()->skipped_test_count() > 0) {
        return ReportSkipsAsFailures();
    }
    return result;
}
