// Adding a data source through the installer entry without a window (the attribute list checked, the
// dialog confirmed by the unattended host, the data source saved) in an odbc.ini that holds 1,000 other
// data sources. The baseline is the installer's own tool installing the same keys from a template, which
// the benchmark writes from the section the entry saved:
//   ORVEX_BENCH_ITERATIONS=1 valgrind --tool=callgrind --instr-atstart=no
//       build/release/bench/QuarnConfigDSNBench --benchmark_filter=BM_ConfigDSNAdd
//   (prints the template's path and the environment the tool needs), then
//   ODBCINI=... ODBCSYSINI=... valgrind --tool=callgrind odbcinst -i -s -f TEMPLATE
// Each round runs between callgrind's start and stop of instrumentation (the data source is removed
// outside them), so the "events" total of callgrind_annotate is one round's instructions; the tool's
// total includes its start-up.
#include <odbcinst.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include "Platform/Installer.h"
#include "Support/OrvexSettingReader.h"
#include "bench/FixedIterations.h"

namespace {

using Orvex::Platform::Installer;

constexpr int kConfigDSNOtherDataSources = 1000;
constexpr const char* kConfigDSNBenchDsn = "BenchDsn";
constexpr const char* kConfigDSNDriver = "Orvex Spark ODBC Driver";

// A private odbc.ini with the other data sources and private driver-wide settings, made once.
struct ConfigDSNBenchFiles {
    ConfigDSNBenchFiles() {
        char pattern[] = "/tmp/orvex-configdsn-bench-XXXXXX";
        directory = mkdtemp(pattern);
        std::ofstream(directory + "/odbcinst.ini") << "";
        std::ofstream(directory + "/odbc.ini") << "";
        std::ofstream ini(directory + "/user.ini");
        for (int i = 0; i < kConfigDSNOtherDataSources; ++i) {
            ini << "[Other" << i << "]\nDriver=" << kConfigDSNDriver << "\nHost=host" << i
                << ".example\nPort=10000\nSchema=default\nAuthMech=3\nUID=user" << i
                << "\nSparkServerType=3\nThriftTransport=1\nSSL=0\nSocketTimeout=30\n\n";
        }
        ini.close();
        setenv("ODBCINI", (directory + "/user.ini").c_str(), 1);
        setenv("ODBCSYSINI", directory.c_str(), 1);
        setenv("ORVEX_SYSTEM_REGISTRY", (directory + "/registry.ini").c_str(), 1);
        setenv("ORVEX_USER_REGISTRY", (directory + "/user-registry.ini").c_str(), 1);
        Installer::SetConfigMode(Installer::USER_DSN);
    }
    // Kept for the baseline's run.
    ~ConfigDSNBenchFiles() = default;

    std::string directory;
};

ConfigDSNBenchFiles& ConfigDSNFiles() {
    static ConfigDSNBenchFiles s_files;
    return s_files;
}

std::string ConfigDSNAttributes() {
    std::string list;
    for (const char* pair :
         {"DSN=BenchDsn", "Description=Sales warehouse", "Host=spark.example", "Port=10001", "AuthMech=3",
          "ThriftTransport=1", "UID=analyst", "PWD=typed", "Schema=sales", "SocketTimeout=60",
          "EnableAsyncExec=1", "SSP_spark.sql.shuffle.partitions=8", "SSP_mapred.job.queue.name=etl"}) {
        list += pair;
        list.push_back('\0');
    }
    list.push_back('\0');
    return list;
}

// The section the entry saved, as the installer's tool takes it from a template.
void WriteTemplate(const std::string& path) {
    std::vector<char> buffer;
    const int length = Installer::ReadProfileString(Installer::GetProfileStringFunction(), kConfigDSNBenchDsn,
                                                    nullptr, "", "odbc.ini", buffer);
    const std::string keys(buffer.data(), static_cast<size_t>(length));
    std::ofstream out(path);
    out << "[" << kConfigDSNBenchDsn << "]\n";
    for (size_t start = 0; start < keys.size() && keys[start] != '\0';) {
        const std::string key(keys.c_str() + start);
        out << key << "=" << Installer::GetProfileString(kConfigDSNBenchDsn, key, "", "odbc.ini") << "\n";
        start += key.size() + 1;
    }
}

void BM_ConfigDSNAdd(benchmark::State& state) {
    const ConfigDSNBenchFiles& files = ConfigDSNFiles();
    const std::string attributes = ConfigDSNAttributes();
    bool templateWritten = false;
    for (auto _ : state) {
        CALLGRIND_START_INSTRUMENTATION;
        const BOOL added = ConfigDSN(nullptr, ODBC_ADD_DSN, kConfigDSNDriver, attributes.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
        if (!added) {
            state.SkipWithError("ConfigDSN failed");
            break;
        }
        if (!templateWritten) {
            WriteTemplate(files.directory + "/template.ini");
            templateWritten = true;
        }
        Installer::RemoveDsnFromIni(kConfigDSNBenchDsn);
    }
    std::fprintf(stderr, "template: %s/template.ini\nODBCINI=%s/user.ini ODBCSYSINI=%s\n",
                 files.directory.c_str(), files.directory.c_str(), files.directory.c_str());
}
BENCHMARK(BM_ConfigDSNAdd)->Apply(OrvexBench::FixedIterations);

}  // namespace
