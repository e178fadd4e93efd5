// Saving a full data source (every setting and 20 server-side properties) and loading it back, in an
// odbc.ini that holds 1,000 other data sources, beside a plain loop of the same narrow installer calls:
// one write per key the save writes, one read per key. The installer rereads and rewrites the whole
// file on every call, so the file's size sets the cost of both.
//
// One round takes seconds, too long for scripts/bench-instructions. Each round runs between callgrind's
// start and stop of instrumentation, so one run per benchmark counts its rounds alone:
//   ORVEX_BENCH_ITERATIONS=1 valgrind --tool=callgrind --instr-atstart=no
//       build/release/bench/QuarnDSNConfigurationBench --benchmark_filter=BM_SaveThenLoad
// and the "events" total of callgrind_annotate is one round's instructions.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include "DSI/DSILoggerBase.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Platform/Installer.h"
#include "Support/OrvexSettingReader.h"
#include "bench/FixedIterations.h"

namespace {

using Orvex::Platform::Installer;
using Orvex::Quarn::QuarnDSNConfiguration;
using Orvex::Support::orvex_wstring;

constexpr int kOtherDataSources = 1000;
constexpr int kServerSideProperties = 20;
constexpr const char* kBenchDsn = "BenchDsn";

orvex_wstring BenchWide(const std::string& text) {
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Orvex::Support::ENC_UTF8);
}

class SilentLog : public Orvex::DSI::DSILoggerBase {
public:
    SilentLog() : DSILoggerBase(Orvex::Support::LOG_OFF, "", "en-US") {}

protected:
    void WriteLine(Orvex::Support::LogLevel, const char*, const char*, const char*, const char*,
                   va_list) override {}
};

// A private odbc.ini with the other data sources, private driver-wide settings, made once.
struct BenchFiles {
    BenchFiles() {
        char pattern[] = "/tmp/orvex-dsn-bench-XXXXXX";
        directory = mkdtemp(pattern);
        std::ofstream(directory + "/odbcinst.ini") << "";
        std::ofstream(directory + "/odbc.ini") << "";
        std::ofstream ini(directory + "/user.ini");
        for (int i = 0; i < kOtherDataSources; ++i) {
            ini << "[Other" << i << "]\nDriver=Orvex Spark ODBC Driver\nHost=host" << i
                << ".example\nPort=10000\nSchema=default\nAuthMech=3\nUID=user" << i
                << "\nSparkServerType=3\nThriftTransport=1\nSSL=0\nSocketTimeout=30\n\n";
        }
        setenv("ODBCINI", (directory + "/user.ini").c_str(), 1);
        setenv("ODBCSYSINI", directory.c_str(), 1);
        setenv("ORVEX_SYSTEM_REGISTRY", (directory + "/registry.ini").c_str(), 1);
        setenv("ORVEX_USER_REGISTRY", (directory + "/user-registry.ini").c_str(), 1);
        Orvex::Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    }
    ~BenchFiles() { std::system(("rm -rf '" + directory + "'").c_str()); }

    std::string directory;
};

BenchFiles& Files() {
    static BenchFiles s_files;
    return s_files;
}

void Fill(QuarnDSNConfiguration& configuration) {
    configuration.SetDsn(BenchWide(kBenchDsn));
    configuration.SetNewDsnDefaults();
    const std::vector<std::pair<void (QuarnDSNConfiguration::*)(const orvex_wstring&), const char*>> values =
        {
            {&QuarnDSNConfiguration::SetDescription, "Sales warehouse"},
            {&QuarnDSNConfiguration::SetHost, "spark.example"},
            {&QuarnDSNConfiguration::SetUID, "analyst"},
            {&QuarnDSNConfiguration::SetPassword, "typed"},
            {&QuarnDSNConfiguration::SetAuthMech, "3"},
            {&QuarnDSNConfiguration::SetThriftTransport, "2"},
            {&QuarnDSNConfiguration::SetSSL, "1"},
            {&QuarnDSNConfiguration::SetTwoWaySSL, "1"},
            {&QuarnDSNConfiguration::SetTrustedCerts, "/etc/ssl/certs/ca.pem"},
            {&QuarnDSNConfiguration::SetAllowSelfSignedServerCert, "0"},
            {&QuarnDSNConfiguration::SetClientCert, "/home/analyst/client.pem"},
            {&QuarnDSNConfiguration::SetClientPrivateKey, "/home/analyst/client.key"},
            {&QuarnDSNConfiguration::SetClientPrivateKeyPassword, "typed"},
            {&QuarnDSNConfiguration::SetServiceDiscoveryMode, "0"},
            {&QuarnDSNConfiguration::SetZKNamespace, "hiveserver2"},
            {&QuarnDSNConfiguration::SetDelegationUID, "batch"},
            {&QuarnDSNConfiguration::SetDriverConfigTakePrecedence, "0"},
            {&QuarnDSNConfiguration::SetEnableAsyncExec, "1"},
            {&QuarnDSNConfiguration::SetSocketTimeout, "60"},
        };
    for (const auto& [setter, value] : values) {
        (configuration.*setter)(BenchWide(value));
    }
    configuration.SetHTTPPath(BenchWide("cliservice"));
    configuration.SetLCaseSspKeyName(BenchWide("1"));
    configuration.SetApplySSPWithQueries(BenchWide("1"));
    for (int i = 0; i < kServerSideProperties; ++i) {
        configuration.GetServerSidePropertySet().GetEntries()[BenchWide("spark.prop" + std::to_string(i))] =
            BenchWide(std::to_string(i));
    }
}

// The data source's section as the save left it: the baseline writes and reads exactly these.
std::vector<std::pair<std::string, std::string>> SavedSection() {
    std::vector<std::pair<std::string, std::string>> section;
    const std::string keys = [] {
        std::vector<char> buffer;
        const int length = Installer::ReadProfileString(Installer::GetProfileStringFunction(), kBenchDsn,
                                                        nullptr, "", "odbc.ini", buffer);
        return std::string(buffer.data(), static_cast<size_t>(length));
    }();
    for (size_t start = 0; start < keys.size() && keys[start] != '\0';) {
        const std::string key(keys.c_str() + start);
        section.emplace_back(key, Installer::GetProfileString(kBenchDsn, key, "", "odbc.ini"));
        start += key.size() + 1;
    }
    return section;
}

void BM_SaveThenLoad(benchmark::State& state) {
    Files();
    SilentLog log;
    const orvex_wstring driver = BenchWide("Orvex Spark ODBC Driver");
    for (auto _ : state) {
        CALLGRIND_START_INSTRUMENTATION;
        QuarnDSNConfiguration saved(driver, log);
        Fill(saved);
        saved.Save();
        QuarnDSNConfiguration loaded(driver, log);
        loaded.Load(BenchWide(std::string("DSN=") + kBenchDsn));
        benchmark::DoNotOptimize(loaded.GetHost());
        CALLGRIND_STOP_INSTRUMENTATION;
    }
}
BENCHMARK(BM_SaveThenLoad)->Apply(OrvexBench::FixedIterations);

using WriteFunction = int (*)(const char*, const char*, const char*, const char*);
using ValidFunction = int (*)(const char*);

void BM_PlainInstallerCalls(benchmark::State& state) {
    Files();
    {
        SilentLog log;
        QuarnDSNConfiguration first(BenchWide("Orvex Spark ODBC Driver"), log);
        Fill(first);
        first.Save();
    }
    const std::vector<std::pair<std::string, std::string>> section = SavedSection();
    void* library = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    const auto write = reinterpret_cast<WriteFunction>(dlsym(library, "SQLWritePrivateProfileString"));
    const auto valid = reinterpret_cast<ValidFunction>(dlsym(library, "SQLValidDSN"));
    const Installer::ProfileStringFunction read = Installer::GetProfileStringFunction();
    char buffer[1024];
    for (auto _ : state) {
        CALLGRIND_START_INSTRUMENTATION;
        valid(kBenchDsn);
        for (const auto& [key, value] : section) {
            write(kBenchDsn, key.c_str(), value.c_str(), "odbc.ini");
        }
        valid(kBenchDsn);
        for (const auto& [key, value] : section) {
            benchmark::DoNotOptimize(read(kBenchDsn, key.c_str(), "", buffer, sizeof buffer, "odbc.ini"));
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    state.counters["keys"] = static_cast<double>(section.size());
}
BENCHMARK(BM_PlainInstallerCalls)->Apply(OrvexBench::FixedIterations);

}  // namespace
