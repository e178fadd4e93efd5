// DifferentialDialect: where the store and SQLite rightly differ, and how the harness reads both sides
// so that only real differences remain.
#pragma once

#include <string>
#include <vector>

#include "Differential/DifferentialTypes.h"

namespace Orvex::Differential {

// One rightful difference: the column kind it concerns, what each side does, and how cells of that
// kind are brought to one form before they are compared.
struct DialectRule {
    const char* name;
    ColumnKind kind;
    const char* store;
    const char* sqlite;
    const char* compared;
};

const std::vector<DialectRule>& GetDialectRules();

// Whether a result column of the store's kind answers to a column SQLite declares of the other kind.
bool KindsAgree(ColumnKind store, ColumnKind declared);

// The cell in the form both sides are compared in, for a column of the given type. NULL stays NULL.
Cell NormalizeCell(const ColumnType& type, const Cell& cell);

}  // namespace Orvex::Differential
