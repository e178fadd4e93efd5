// ManyTableCommaJoin: the text of a join of many tables written with commas, the way generated and
// ported queries list them: out of the order in which their comparisons link them.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace Orvex::SQLEngine::Testing {

// The name of table i: r0, r1, ...
inline std::string ManyTableName(int i) {
    return "r" + std::to_string(i);
}

// "SELECT select FROM r.. WHERE ...": the tables r0 .. r(count-1) in a shuffled order, each but r0
// compared on k with an earlier one (the one before it for a chain, else one drawn at random); those
// comparisons and the extra conditions in another shuffled order. The same seed gives the same text.
inline std::string ManyTableCommaJoin(const std::string& select, int count, bool chain, unsigned seed,
                                      std::vector<std::string> conditions = {}) {
    std::mt19937 random(seed);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(ManyTableName(i));
    }
    for (int i = 1; i < count; ++i) {
        const int earlier = chain ? i - 1 : static_cast<int>(random() % static_cast<unsigned>(i));
        conditions.push_back(names[earlier] + ".k = " + names[i] + ".k");
    }
    std::shuffle(names.begin(), names.end(), random);
    std::shuffle(conditions.begin(), conditions.end(), random);
    std::string sql = "SELECT " + select + " FROM ";
    for (size_t i = 0; i < names.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + names[i];
    }
    for (size_t i = 0; i < conditions.size(); ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    }
    return sql;
}

}  // namespace Orvex::SQLEngine::Testing
