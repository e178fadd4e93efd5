#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETSearchedWhenClause::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSearchedWhenClause(this);
}

ETNode* ETSearchedWhenClause::GetChild(uint64_t index) {
    return index == 0 ? static_cast<ETNode*>(GetLeftOperand()) : GetRightOperand();
}

Support::orvex_wstring ETSearchedWhenClause::GetLogString() const {
    return Support::orvex_wstring(u"ETSearchedWhenClause");
}

void ETSearchedWhenClause::Open() {
    GetLeftOperand()->Open();
    GetRightOperand()->Open();
}

void ETSearchedWhenClause::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
}

bool ETSearchedWhenClause::IsOpen() const {
    return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen();
}

void ETSearchedWhenClause::Reset() {
    GetLeftOperand()->Reset();
    GetRightOperand()->Reset();
}

}  // namespace Orvex::SQLEngine
