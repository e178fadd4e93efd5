// ETStatementUndo: what one execution of a data-modification statement changed in its target, so that
// a statement that fails leaves the table as it found it.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETTable;

// Rows are found again by bookmark: over a target without bookmarks nothing is kept and Undo does
// nothing. A row that goes is put back as a new row with its values, so its bookmark changes.
class ETStatementUndo {
public:
    // The target is borrowed and must stay open until Undo has run.
    explicit ETStatementUndo(ETTable& target);
    ~ETStatementUndo();

    ETStatementUndo(const ETStatementUndo&) = delete;
    ETStatementUndo& operator=(const ETStatementUndo&) = delete;

    // The target stands on the row the statement has just appended and finished.
    void RememberAppended();
    // The target stands on a row whose given columns are about to be rewritten.
    void RememberBeforeUpdate(const std::vector<uint16_t>& columns);
    // The target stands on a row about to go.
    void RememberBeforeDelete();
    // Puts back what was remembered, newest first, and forgets it.
    void Undo();

    // Runs work(undo) over the open target; when it throws, what it changed is undone before the
    // exception goes on. A failure while undoing gives way to the first one.
    template <class Work>
    static void RunAtomically(ETTable& target, Work work) {
        ETStatementUndo undo(target);
        try {
            work(undo);
        } catch (...) {
            try {
                undo.Undo();
            } catch (...) {
            }
            throw;
        }
    }

private:
    enum class Kind { Appended, Updated, Deleted };
    struct Change {
        Kind kind;
        std::vector<unsigned char> bookmark;
        std::vector<uint16_t> columns;
        std::vector<Support::AutoPtr<ETDataRequest>> values;
    };

    Change& Remember(Kind kind);
    void KeepValues(Change& change);
    void WriteValues(Change& change);

    ETTable& m_target;
    uint16_t m_bookmarkSize;
    std::vector<Change> m_changes;
};

}  // namespace Orvex::SQLEngine
