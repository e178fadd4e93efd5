// differential-run: runs statement scripts (a folder's, or one a seeded generator writes) in the
// engine-backed test store, through the unixODBC Driver Manager, and in SQLite in-process, and prints
// where they differ. ORVEX_DRIVER_LIBRARY names the store's driver library.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Differential/DecimalGenerator.h"
#include "Differential/DifferentialDialect.h"
#include "Differential/DifferentialRunner.h"
#include "Differential/ExpressionGenerator.h"
#include "Differential/JoinGenerator.h"
#include "Differential/LongTextGenerator.h"
#include "Differential/OdbcTarget.h"
#include "Differential/PythonDecimalTarget.h"
#include "Differential/SqliteTarget.h"
#include "EngineTestStore/Tests/EngineStoreSettings.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace {

using namespace Orvex::Differential;
using Orvex::EngineTestStore::Testing::EveryEngineSetting;

constexpr const char* kUsage =
    "usage: %s [--settings SET]... [--calls narrow|wide|both] [--show]\n"
    "           (SCRIPT-FOLDER | --generate expressions|joins|decimals|texts [--seed N] [--count N] [--only "
    "STEP]...)\n"
    "SET is the switch keys of one connection (\"IndexedJoins=Y;IndexSeeks=Y;CacheBaseTables=N;\", commas\n"
    "  for semicolons also do), or\n"
    "  scripts  the settings a folder runs under by default,\n"
    "  eight    every combination of IndexedJoins, IndexSeeks and CacheBaseTables,\n"
    "  all      the eight, each with the optimizer on and off (Optimizer=N).\n"
    "A generator runs under all and narrow calls unless told otherwise (decimals are compared with\n"
    "Python's decimal, the rest with SQLite); --show prints each differing\n"
    "statement whole, as each side ran it, with every row of both results; --only keeps of the generated\n"
    "queries those of the given steps (the number after the script's name in a difference).\n";

// The engine's plans differ under these, the results must not: indexed joins, cached base tables, index
// seeks over the tables themselves and over cached ones, all index paths live at once, and the
// optimizer off.
const std::vector<std::string> kScriptSettings{
    "IndexedJoins=N;CacheBaseTables=N;",
    "IndexedJoins=Y;CacheBaseTables=N;",
    "IndexedJoins=N;CacheBaseTables=Y;",
    "IndexedJoins=N;CacheBaseTables=N;IndexSeeks=Y;",
    "IndexedJoins=Y;CacheBaseTables=Y;IndexSeeks=Y;",
    "IndexedJoins=Y;CacheBaseTables=N;IndexSeeks=Y;",
    "IndexedJoins=Y;CacheBaseTables=N;IndexSeeks=Y;Optimizer=N;",
};

struct RunOptions {
    std::vector<std::string> settings;
    std::vector<OdbcCalls> calls;
    bool show = false;
    std::string folder;
    std::string generator;
    uint64_t seed = 1;
    int count = 200;
    std::set<int> only;
};

// False on a malformed command line.
bool ParseOptions(int argc, char** argv, RunOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--show") {
            options.show = true;
        } else if (option == "--settings" && hasValue) {
            std::string set = argv[++i];
            // Commas stand for semicolons where a command line or CMake list makes those awkward.
            std::replace(set.begin(), set.end(), ',', ';');
            const std::vector<std::string> named = set == "scripts" ? kScriptSettings
                                                   : set == "eight" ? EveryEngineSetting(false)
                                                   : set == "all"   ? EveryEngineSetting(true)
                                                                    : std::vector<std::string>{set};
            options.settings.insert(options.settings.end(), named.begin(), named.end());
        } else if (option == "--calls" && hasValue) {
            const std::string calls = argv[++i];
            if (calls != "narrow" && calls != "wide" && calls != "both") {
                return false;
            }
            if (calls != "wide") {
                options.calls.push_back(OdbcCalls::Narrow);
            }
            if (calls != "narrow") {
                options.calls.push_back(OdbcCalls::Wide);
            }
        } else if (option == "--generate" && hasValue) {
            options.generator = argv[++i];
        } else if (option == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--only" && hasValue) {
            options.only.insert(std::atoi(argv[++i]));
        } else if (option == "--count" && hasValue) {
            options.count = std::atoi(argv[++i]);
        } else if (option[0] != '-' && options.folder.empty()) {
            options.folder = option;
        } else {
            return false;
        }
    }
    if (options.generator.empty() == options.folder.empty() ||
        (!options.generator.empty() && options.generator != "expressions" && options.generator != "joins" &&
         options.generator != "decimals" && options.generator != "texts")) {
        return false;
    }
    if (options.settings.empty()) {
        options.settings = options.generator.empty() ? kScriptSettings : EveryEngineSetting(true);
    }
    if (options.calls.empty()) {
        options.calls.push_back(OdbcCalls::Narrow);
    }
    return true;
}

std::vector<DifferentialScript> LoadScripts(const RunOptions& options) {
    std::vector<DifferentialScript> scripts;
    if (options.generator == "expressions") {
        scripts.push_back(ExpressionGenerator(options.seed)
                              .Generate("expressions-seed-" + std::to_string(options.seed), options.count));
    } else if (options.generator == "decimals") {
        scripts.push_back(DecimalGenerator(options.seed)
                              .Generate("decimals-seed-" + std::to_string(options.seed), options.count));
    } else if (options.generator == "texts") {
        scripts.push_back(LongTextGenerator(options.seed)
                              .Generate("texts-seed-" + std::to_string(options.seed), options.count));
    } else if (options.generator == "joins") {
        scripts.push_back(JoinGenerator(options.seed)
                              .Generate("joins-seed-" + std::to_string(options.seed), options.count));
    } else {
        for (const std::string& path : DifferentialScript::ListFolder(options.folder)) {
            scripts.push_back(DifferentialScript::Load(path));
        }
    }
    if (!options.only.empty()) {
        // The tables are made as before, so the kept queries read the same rows.
        for (DifferentialScript& script : scripts) {
            std::vector<ScriptStep>& steps = script.steps;
            steps.erase(std::remove_if(steps.begin(), steps.end(),
                                       [&options](const ScriptStep& step) {
                                           return step.standsAlone && options.only.count(step.line) == 0;
                                       }),
                        steps.end());
        }
    }
    return scripts;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    try {
        // The driver registered as OrvexSpark in a private folder, apart from the machine's configuration.
        Orvex::EndToEnd::PrivateOdbcFolder();
        const std::vector<DifferentialScript> scripts = LoadScripts(options);
        if (scripts.empty()) {
            std::fprintf(stderr, "no scripts in %s\n", options.folder.c_str());
            return 2;
        }
        int failed = 0;
        size_t differences = 0;
        size_t statements = 0;
        // "script:line" of the statements that differ in any setting.
        std::set<std::string> differing;
        for (const DifferentialScript& script : scripts) {
            for (const std::string& setting : options.settings) {
                if (script.needsOptimizer && setting.find("Optimizer=N") != std::string::npos) {
                    std::printf("%s (%s): left out, it needs the optimizer\n", script.name.c_str(),
                                setting.c_str());
                    continue;
                }
                for (const OdbcCalls calls : options.calls) {
                    const char* callsName = calls == OdbcCalls::Wide ? "wide" : "narrow";
                    // A connection of its own per run: the store's tables live as long as it.
                    OdbcTarget store("the store", "DRIVER={OrvexSpark};" + setting, calls);
                    const std::unique_ptr<SqliteTarget> reference =
                        options.generator == "decimals" ? std::make_unique<PythonDecimalTarget>()
                                                        : std::make_unique<SqliteTarget>();
                    const DifferentialReport report =
                        RunDifferential(script, store, *reference, options.show);
                    std::printf("%s (%s %s calls): %d of %zu steps run, %zu differences\n",
                                script.name.c_str(), setting.c_str(), callsName, report.stepsRun,
                                script.steps.size(), report.problems.size());
                    for (const std::string& problem : report.problems) {
                        std::printf("  %s\n", problem.c_str());
                        differing.insert(problem.substr(0, problem.find(": ")));
                    }
                    failed += report.problems.empty() ? 0 : 1;
                    differences += report.problems.size();
                    statements += static_cast<size_t>(report.stepsRun);
                }
            }
        }
        std::printf("\n%zu steps run, %zu differences, %zu statements differ in some setting\n", statements,
                    differences, differing.size());
        if (!options.generator.empty()) {
            std::printf(
                "again: differential-run --generate %s --seed %llu --count %d [--settings SET] [--show]\n",
                options.generator.c_str(), static_cast<unsigned long long>(options.seed), options.count);
        }
        if (failed != 0) {
            std::printf("\nRightful differences, already allowed for:\n");
            for (const DialectRule& rule : GetDialectRules()) {
                std::printf("  %s: the store %s; SQLite %s; compared: %s.\n", rule.name, rule.store,
                            rule.sqlite, rule.compared);
            }
        }
        return failed == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
