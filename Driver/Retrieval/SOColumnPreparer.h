// SOColumnPreparer: readies one column of a freshly fetched columnar block before any of its rows is
// read.
#pragma once

namespace Orvex::SparkODBC {

class SOColumnPreparer {
public:
    virtual ~SOColumnPreparer() = default;

    // Runs after every fetch into the preparer's block, on the thread that filled it. Throws
    // "QuarnRowSetShapeError" when the block has no such column.
    virtual void PrepareColumn() = 0;
};

}  // namespace Orvex::SparkODBC
