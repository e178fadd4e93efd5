// DualSql: a piece of a generated statement in both spellings, the store's and SQLite's, built up
// together so that the two always say the same thing.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Orvex::Differential {

struct DualSql {
    std::string store;
    std::string sqlite;

    DualSql() = default;
    // Spelled alike in both; implicit, so that literal pieces read as they are written.
    DualSql(const char* both) : store(both), sqlite(both) {}
    DualSql(const std::string& both) : store(both), sqlite(both) {}
    DualSql(std::string storeText, std::string sqliteText)
        : store(std::move(storeText)), sqlite(std::move(sqliteText)) {}

    DualSql& operator+=(const DualSql& more) {
        store += more.store;
        sqlite += more.sqlite;
        return *this;
    }
    friend DualSql operator+(DualSql left, const DualSql& right) { return left += right; }
};

// The two spellings from their patterns, $1.. standing for the arguments' own spellings.
DualSql Spell(const std::string& storePattern, const std::string& sqlitePattern,
              const std::vector<DualSql>& arguments);

}  // namespace Orvex::Differential
