// ETRowCountStatement: the root of a statement that changes data or schema and reports how many rows
// it touched.
#pragma once

#include <cstdint>
#include <functional>

#include "SQLEngine/ETree/Statement/ETStatement.h"

namespace Orvex::SQLEngine {

class ETTable;

class ETRowCountStatement : public ETStatement {
public:
    ETRowCountStatement* GetAsRowCountStatement() override { return this; }

    // Runs the statement once, for the parameter values bound now.
    virtual void Execute() = 0;
    // Rows touched by the last execution; -1 before the first or where the statement counts none.
    virtual int64_t GetRowCount() = 0;

protected:
    // Runs the statement's work, then closes what it opened, also when the work throws: a child left
    // open would keep a half-read cache or cursor for the next execution. A failure while closing after
    // a failure gives way to the first one.
    template <class Work, class CloseAll>
    static void RunThenClose(Work work, CloseAll closeAll) {
        try {
            work();
        } catch (...) {
            try {
                closeAll();
            } catch (...) {
            }
            throw;
        }
        closeAll();
    }

    // Appends a row to the target, writes its values and finishes it. A failed write removes the row
    // again, so that a table keeping rows as they are appended holds no half-written row.
    static void AppendWholeRow(ETTable& target, const std::function<void()>& writeValues);
};

}  // namespace Orvex::SQLEngine
