// SOColumnPreparer: readies one column of a freshly fetched columnar block before any of its rows is
// read.
#pragma once

namespace Orvex::SparkODBC {

class SOColumnPreparer {
public:
    virtual ~SOColumnPreparer() = default;

    // Runs after every fetch into the preparer's block, on the thread that filled it. Throws
    // "QuarnRowSetShapeError" when the column does not carry as many values as the block has rows.
    virtual void PrepareColumn() = 0;
};

}  // namespace Orvex::SparkODBC
