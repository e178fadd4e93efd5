#include "Differential/DualSql.h"

namespace Orvex::Differential {

DualSql Spell(const std::string& storePattern, const std::string& sqlitePattern,
              const std::vector<DualSql>& arguments) {
    const auto fill = [&arguments](const std::string& pattern, bool store) {
        std::string out;
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '$' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                pattern[i + 1] <= '9') {
                const DualSql& argument = arguments[static_cast<size_t>(pattern[++i] - '1')];
                out += store ? argument.store : argument.sqlite;
            } else {
                out += pattern[i];
            }
        }
        return out;
    };
    return DualSql(fill(storePattern, true), fill(sqlitePattern, false));
}

}  // namespace Orvex::Differential
