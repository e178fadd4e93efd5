#include "SQLEngine/ETree/Relational/ETSelect.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETSelect::ETSelect(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETBooleanExpr> condition)
    : ETBinaryLeftRelationalExpr(std::move(input), std::move(condition)) {}

void ETSelect::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSelect(this);
}

Support::orvex_wstring ETSelect::GetLogString() const {
    return u"ETSelect";
}

void ETSelect::Open(int32_t cursorType) {
    GetRightOperand()->Open();
    GetInput()->Open(cursorType);
}

void ETSelect::Close() {
    GetInput()->Close();
    GetRightOperand()->Close();
}

void ETSelect::Reset() {
    GetInput()->Reset();
    GetRightOperand()->Reset();
}

bool ETSelect::DoMove(ETMoveRequest& request) {
    ETRelationalExpr* input = GetInput();
    ETBooleanExpr* condition = GetRightOperand();
    while (input->Move(request)) {
        if (condition->Evaluate() == ET_TRUE) {
            return true;
        }
    }
    return false;
}

}  // namespace Orvex::SQLEngine
