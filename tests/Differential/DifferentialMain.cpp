// differential-run: runs every statement script of a folder in the engine-backed test store, through the
// unixODBC Driver Manager, and in SQLite in-process, and prints where they differ.
// usage: differential-run SCRIPT-FOLDER (ORVEX_DRIVER_LIBRARY names the store's driver library)
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Differential/DifferentialDialect.h"
#include "Differential/DifferentialRunner.h"
#include "Differential/OdbcTarget.h"
#include "Differential/SqliteTarget.h"
#include "tests/EndToEnd/DriverManagerSession.h"

int main(int argc, char** argv) {
    using namespace Orvex::Differential;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCRIPT-FOLDER\n", argv[0]);
        return 2;
    }
    try {
        // The driver registered as OrvexSpark in a private folder, apart from the machine's configuration.
        Orvex::EndToEnd::PrivateOdbcFolder();
        const std::vector<std::string> scripts = DifferentialScript::ListFolder(argv[1]);
        if (scripts.empty()) {
            std::fprintf(stderr, "no scripts in %s\n", argv[1]);
            return 2;
        }
        // Every script under each setting of the engine's indexed joins and cached base tables, and with
        // index seeks over the tables themselves (alone and beside indexed joins) and over cached ones:
        // the plans differ, the results must not.
        const char* const settings[] = {"IndexedJoins=N;CacheBaseTables=N;",
                                        "IndexedJoins=Y;CacheBaseTables=N;",
                                        "IndexedJoins=N;CacheBaseTables=Y;",
                                        "IndexedJoins=N;CacheBaseTables=N;IndexSeeks=Y;",
                                        "IndexedJoins=Y;CacheBaseTables=Y;IndexSeeks=Y;",
                                        "IndexedJoins=Y;CacheBaseTables=N;IndexSeeks=Y;"};
        int failed = 0;
        for (const std::string& path : scripts) {
            const DifferentialScript script = DifferentialScript::Load(path);
            for (const char* setting : settings) {
                // A connection of its own per run: the store's tables live as long as it.
                OdbcTarget store("the store", std::string("DRIVER={OrvexSpark};") + setting);
                SqliteTarget reference;
                const DifferentialReport report = RunDifferential(script, store, reference);
                std::printf("%s (%s): %d of %zu steps run, %zu differences\n", script.name.c_str(), setting,
                            report.stepsRun, script.steps.size(), report.problems.size());
                for (const std::string& problem : report.problems) {
                    std::printf("  %s\n", problem.c_str());
                }
                failed += report.problems.empty() ? 0 : 1;
            }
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
