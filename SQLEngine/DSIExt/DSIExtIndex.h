// DSIExtIndex: an index a data source opened on one of its tables, for the execution engine to seek in.
#pragma once

namespace Orvex::SQLEngine {

// Seeking and reading table bookmarks come with the execution engine's index road; until then an
// opened index is only owned and destroyed.
class DSIExtIndex {
public:
    virtual ~DSIExtIndex() = default;
};

}  // namespace Orvex::SQLEngine
