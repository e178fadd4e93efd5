// ETBinaryRelationalExpr: the base of row sources over two owned relational inputs, a left and a
// right one.
#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// The correlated and rescanned marks reach both inputs through the children; bookmarks are the
// derived class's, since only it knows how its rows pair the inputs' rows.
class ETBinaryRelationalExpr
    : public ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, ETRelationalExpr,
                           Support::AutoPtr<ETRelationalExpr>, Support::AutoPtr<ETRelationalExpr>> {
public:
    using ETBinaryExprT::ETBinaryExprT;
};

}  // namespace Orvex::SQLEngine
