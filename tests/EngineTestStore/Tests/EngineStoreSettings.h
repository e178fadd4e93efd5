// The switches of the engine-backed store that change a statement's plan but never its rows.
#pragma once

#include <string>
#include <vector>

namespace Orvex::EngineTestStore::Testing {

// Every combination of IndexedJoins, IndexSeeks and CacheBaseTables as connection keys, each also with
// the optimizer off (Optimizer=N) when asked.
inline std::vector<std::string> EveryEngineSetting(bool withOptimizerOff) {
    std::vector<std::string> settings;
    for (const char* optimizer : {"", "Optimizer=N;"}) {
        for (int bits = 0; bits < 8; ++bits) {
            settings.push_back(std::string("IndexedJoins=") + ((bits & 1) != 0 ? "Y" : "N") +
                               ";IndexSeeks=" + ((bits & 2) != 0 ? "Y" : "N") +
                               ";CacheBaseTables=" + ((bits & 4) != 0 ? "Y" : "N") + ";" + optimizer);
        }
        if (!withOptimizerOff) {
            break;
        }
    }
    return settings;
}

}  // namespace Orvex::EngineTestStore::Testing
