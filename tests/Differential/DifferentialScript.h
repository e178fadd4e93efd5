// DifferentialScript: a statement script of the differential harness: SQL statements, each ending with
// a semicolon at the end of a line, and fill directives that insert fixed-seed rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Differential {

// "--@fill TABLE ROWS SEED" inserts ROWS generated rows into TABLE, one parameterised INSERT per row.
// Before a statement, "--@sqlite TEXT" lines give the text SQLite runs in its place (SQLite lacks the
// escapes and some functions the store has), and "--@error STATE" says the subject must refuse the
// statement with that SQLSTATE (SQLite is not asked). Any other line starting with "--" is a comment.
struct ScriptStep {
    // Of the step's first line, from 1.
    int line = 0;
    // The statement without its semicolon; empty for a fill.
    std::string sql;
    // What SQLite runs instead of sql; empty when both run sql.
    std::string referenceSql;
    // The SQLSTATE the subject must answer; empty when the statement must succeed.
    std::string expectedError;
    std::string fillTable;
    int fillRows = 0;
    uint64_t fillSeed = 0;
};

struct DifferentialScript {
    std::string name;
    std::vector<ScriptStep> steps;

    // A malformed directive or a statement left open at the end throws std::runtime_error naming the
    // line.
    static DifferentialScript Parse(const std::string& name, const std::string& text);
    static DifferentialScript Load(const std::string& path);
    // The paths of the folder's .sql files, sorted.
    static std::vector<std::string> ListFolder(const std::string& folder);
};

}  // namespace Orvex::Differential
