#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"

#include "SQLEngine/ETree/Relational/ETTable.h"

namespace Orvex::SQLEngine {

void ETRowCountStatement::AppendWholeRow(ETTable& target, const std::function<void()>& writeValues) {
    target.AppendRow();
    try {
        writeValues();
        // Inside, since the table may refuse the finished row (a key a unique index already holds).
        target.OnFinishRowUpdate();
    } catch (...) {
        // A table that keeps a row only once it is finished may refuse the deletion: the row is
        // dropped there anyway.
        try {
            target.DeleteRow();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace Orvex::SQLEngine
