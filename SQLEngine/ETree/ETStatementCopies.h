// ETStatementCopies: the statement copies a factory's execution trees were built from, with those of the
// last execution that succeeded, whose results the application may still be reading the description of.
#pragma once

#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEStatement;

// A failed execution hands out no results: the statement is still described by the results of the
// execution before, so the copies those read stay until an execution succeeds and the query executor
// has destroyed them.
class ETStatementCopies {
public:
    // Forgets the copies of an execution that failed; those of one that succeeded become the kept ones.
    void BeginExecution();
    // The copies of the execution before are read no more.
    void EndSucceededExecution();

    AEStatement* Add(Support::AutoPtr<AEStatement> copy);
    // Keeps only the last copy this execution added.
    void KeepLastOnly();

private:
    std::vector<Support::AutoPtr<AEStatement>> m_current;
    std::vector<Support::AutoPtr<AEStatement>> m_kept;
    bool m_lastSucceeded = true;
};

}  // namespace Orvex::SQLEngine
