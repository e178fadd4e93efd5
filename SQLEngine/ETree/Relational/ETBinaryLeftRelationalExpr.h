// ETBinaryLeftRelationalExpr: the base of row sources whose left operand is their relational input and
// whose right operand (a select list, a condition) is read on the input's rows.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

template <class Right>
class ETBinaryLeftRelationalExpr
    : public ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, Right, Support::AutoPtr<ETRelationalExpr>,
                           Support::AutoPtr<Right>> {
    using Base = ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, Right, Support::AutoPtr<ETRelationalExpr>,
                               Support::AutoPtr<Right>>;

public:
    using Base::Base;

    bool GetDataNeeded(uint16_t column) override { return GetInput()->GetDataNeeded(column); }
    uint16_t GetBookmarkSize() override { return GetInput()->GetBookmarkSize(); }
    void GetBookmark(void* out_bookmark) override { GetInput()->GetBookmark(out_bookmark); }
    bool GotoBookmark(const void* in_bookmark) override { return GetInput()->GotoBookmark(in_bookmark); }

protected:
    ETRelationalExpr* GetInput() const { return this->GetLeftOperand(); }
};

}  // namespace Orvex::SQLEngine
