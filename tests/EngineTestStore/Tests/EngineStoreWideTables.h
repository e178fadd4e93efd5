// EngineStoreWideTables: tables a, b and c of 24 INTEGER and 4 VARCHAR(12) columns, as statements the
// store and SQLite both run, for the joins of wide tables that the tests and benchmarks read again.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Orvex::EngineTestStore::Testing {

// a of firstRows rows, b and c of otherRows each; k is the row's number, the other integers follow
// from it, each text is 12 characters.
inline std::vector<std::string> EngineStoreWideTables(int firstRows, int otherRows) {
    constexpr int kIntegers = 24;
    constexpr int kTexts = 4;
    std::vector<std::string> statements;
    for (const auto& [name, rows] :
         {std::pair<const char*, int>{"a", firstRows}, {"b", otherRows}, {"c", otherRows}}) {
        std::string create = std::string("CREATE TABLE ") + name + " (k INTEGER";
        for (int i = 1; i < kIntegers; ++i) {
            create += ", i" + std::to_string(i) + " INTEGER";
        }
        for (int i = 1; i <= kTexts; ++i) {
            create += ", s" + std::to_string(i) + " VARCHAR(12)";
        }
        statements.push_back(create + ")");
        std::string insert = std::string("INSERT INTO ") + name + " VALUES ";
        for (int row = 0; row < rows; ++row) {
            insert += (row == 0 ? "(" : ", (") + std::to_string(row);
            for (int i = 1; i < kIntegers; ++i) {
                insert += ", " + std::to_string(row * 31 + i);
            }
            for (int i = 1; i <= kTexts; ++i) {
                insert += ", '" + std::string(name) + "-" + std::to_string(1000000 + row * 7 + i) + "-xy'";
            }
            insert += ")";
        }
        statements.push_back(insert);
    }
    return statements;
}

}  // namespace Orvex::EngineTestStore::Testing
