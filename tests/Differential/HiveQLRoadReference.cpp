#include "Differential/HiveQLRoadReference.h"

namespace Orvex::Differential {

Outcome HiveQLRoadReference::Execute(const std::string& sql) {
    Outcome outcome = SqliteTarget::Execute(sql);
    if (!outcome.hasResult) {
        outcome.rowCount = -1;
    }
    return outcome;
}

}  // namespace Orvex::Differential
