// ETUnaryRelationalExpr: the base of row sources over one owned relational input, which answers
// what columns are needed and the bookmarks.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETUnaryRelationalExpr
    : public ETUnaryExprT<ETRelationalExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>> {
public:
    using ETUnaryExprT::ETUnaryExprT;

    bool GetDataNeeded(uint16_t column) override { return GetOperand()->GetDataNeeded(column); }
    uint16_t GetBookmarkSize() override { return GetOperand()->GetBookmarkSize(); }
    void GetBookmark(void* out_bookmark) override { GetOperand()->GetBookmark(out_bookmark); }
    bool GotoBookmark(const void* in_bookmark) override { return GetOperand()->GotoBookmark(in_bookmark); }
};

}  // namespace Orvex::SQLEngine
