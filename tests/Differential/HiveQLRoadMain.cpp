// hiveql-differential-run: seeded statements (HiveQLRoadGenerator) run through the driver library and
// the unixODBC Driver Manager against the bundled test server, the HiveQL road, and in SQLite
// in-process, and prints where their rows differ. ORVEX_DRIVER_LIBRARY names the driver library,
// ORVEX_TEST_SERVER the test server program, which the run starts on a free port.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "Differential/DifferentialRunner.h"
#include "Differential/HiveQLRoadGenerator.h"
#include "Differential/HiveQLRoadReference.h"
#include "Differential/OdbcTarget.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace {

constexpr const char* kUsage =
    "usage: %s [--seed N] [--count N] [--keys \"KEY=value;...\"] [--calls narrow|wide] [--show]\n"
    "KEYS are added to the driver's connection string (UseNativeQuery=1;, ...); wide calls are the UTF-16\n"
    "ones (SQLExecDirectW, ...); --show prints each\n"
    "differing statement whole, as each side ran it, with every row of both results.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace Orvex::Differential;
    uint64_t seed = 1;
    int count = 200;
    std::string keys;
    bool show = false;
    OdbcCalls calls = OdbcCalls::Narrow;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--count" && hasValue) {
            count = std::atoi(argv[++i]);
        } else if (option == "--keys" && hasValue) {
            keys = argv[++i];
        } else if (option == "--calls" && hasValue &&
                   (std::string(argv[i + 1]) == "narrow" || std::string(argv[i + 1]) == "wide")) {
            calls = std::string(argv[++i]) == "wide" ? OdbcCalls::Wide : OdbcCalls::Narrow;
        } else if (option == "--show") {
            show = true;
        } else {
            std::fprintf(stderr, kUsage, argv[0]);
            return 2;
        }
    }
    try {
        Orvex::EndToEnd::PrivateOdbcFolder();
        Orvex::EndToEnd::TestServerProcess server;
        OdbcTarget driver("the driver",
                          "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(server.Hs2Port()) +
                              ";AuthMech=0;ThriftTransport=0;AsyncExecPollInterval=2;" + keys,
                          calls);
        HiveQLRoadReference reference;
        const DifferentialScript script =
            HiveQLRoadGenerator(seed).Generate("hiveql-road-seed-" + std::to_string(seed), count);
        const DifferentialReport report = RunDifferential(script, driver, reference, show);
        for (const std::string& problem : report.problems) {
            std::printf("  %s\n", problem.c_str());
        }
        std::printf("\n%d of %zu steps run, %zu differences\n", report.stepsRun, script.steps.size(),
                    report.problems.size());
        std::printf("again: hiveql-differential-run --seed %llu --count %d [--show]\n",
                    static_cast<unsigned long long>(seed), count);
        return report.problems.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
