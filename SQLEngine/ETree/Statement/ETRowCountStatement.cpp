#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"

#include "SQLEngine/ETree/Relational/ETTable.h"

namespace Orvex::SQLEngine {

void ETRowCountStatement::AppendWholeRow(ETTable& target, const std::function<void()>& writeValues) {
    target.AppendRow();
    try {
        writeValues();
    } catch (...) {
        // A table that keeps a row only once it is finished may refuse the deletion: the row is
        // dropped there anyway.
        try {
            target.DeleteRow();
        } catch (...) {
        }
        throw;
    }
    target.OnFinishRowUpdate();
}

}  // namespace Orvex::SQLEngine
