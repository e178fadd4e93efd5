// ETBinaryRelationalExpr: the base of row sources over two owned relational inputs (union, joins).
#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETBinaryRelationalExpr
    : public ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, ETRelationalExpr,
                           Support::AutoPtr<ETRelationalExpr>, Support::AutoPtr<ETRelationalExpr>> {
public:
    using ETBinaryExprT::ETBinaryExprT;
};

}  // namespace Orvex::SQLEngine
