// DifferentialRunner: runs a statement script in a subject database and in SQLite and lists where their
// results differ.
#pragma once

#include <string>
#include <vector>

#include "Differential/DifferentialScript.h"
#include "Differential/DifferentialTypes.h"
#include "Differential/SqliteTarget.h"

namespace Orvex::Differential {

struct DifferentialReport {
    // "script:line: statement: what differs", one per difference; none when the two agree.
    std::vector<std::string> problems;
    // Steps run in both before the run ended.
    int stepsRun = 0;
};

// Results are compared as multisets of rows after the dialect rules, statements without a result by
// their row counts, and a fill by each row's count. A step that either side cannot run ends the run
// with a problem that quotes the error, since the two databases differ from there on (a step that
// stands alone excepted). With showResults a problem also gives the whole statement, both spellings,
// and every row of both results.
DifferentialReport RunDifferential(const DifferentialScript& script, DifferentialTarget& subject,
                                   SqliteTarget& reference, bool showResults = false);

}  // namespace Orvex::Differential
