// HiveQLRoadReference: SQLite as the reference of the HiveQL road, where the servers report no count of
// the rows a statement changed (the driver gives -1): SQLite's count is set aside likewise, and what an
// INSERT did is compared through the SELECT after it.
#pragma once

#include "Differential/SqliteTarget.h"

namespace Orvex::Differential {

class HiveQLRoadReference : public SqliteTarget {
public:
    Outcome Execute(const std::string& sql) override;
};

}  // namespace Orvex::Differential
