// DifferentialScript: a statement script of the differential harness: SQL statements, each ending with
// a semicolon at the end of a line, and fill directives that insert fixed-seed rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Differential {

// "--@fill TABLE ROWS SEED" inserts ROWS generated rows into TABLE, one parameterised INSERT per row.
// Three directives qualify the statement after them:
//   "--@ordered N"   its rows are compared in order on their first N columns (the ORDER BY keys; rows
//                    tied on those keys may come in any order), and as a multiset in full;
//   "--@sqlite SQL"  SQLite runs SQL instead, where the two dialects spell the statement differently
//                    (several such lines make one text);
//   "--@error STATE" the subject must refuse it with SQLSTATE STATE; SQLite does not run it.
// "--@needs-optimizer", on a line of its own anywhere, keeps the whole script out of runs with the
// optimizer off: its joins are cross products of many tables without it.
// Any other line starting with "--" is a comment.
struct ScriptStep {
    // Of the step's first line, from 1.
    int line = 0;
    // The statement without its semicolon; empty for a fill.
    std::string sql;
    std::string fillTable;
    int fillRows = 0;
    uint64_t fillSeed = 0;
    size_t orderedColumns = 0;
    std::string sqliteSql;
    std::string expectedError;
    // A generated query of one exact column whose type passes the widest precision: the reference's
    // exact value is compared rounded half up to the scale the subject describes for the column.
    bool roundedToSubjectScale = false;
    // A generated query, which changes nothing: when either side cannot run it, that is reported and
    // the run goes on.
    bool standsAlone = false;
};

struct DifferentialScript {
    std::string name;
    std::vector<ScriptStep> steps;
    bool needsOptimizer = false;

    // A malformed directive or a statement left open at the end throws std::runtime_error naming the
    // line.
    static DifferentialScript Parse(const std::string& name, const std::string& text);
    static DifferentialScript Load(const std::string& path);
    // The paths of the folder's .sql files, sorted.
    static std::vector<std::string> ListFolder(const std::string& folder);

    // A generated statement, numbered as the script's next step; SQLite runs sqliteSql where it is
    // not empty.
    void Append(std::string sql, std::string sqliteSql, bool standsAlone);
};

}  // namespace Orvex::Differential
