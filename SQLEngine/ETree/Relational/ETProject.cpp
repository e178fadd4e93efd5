#include "SQLEngine/ETree/Relational/ETProject.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETProject::ETProject(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETValueList> selectList,
                     AEValueList* projection)
    : ETBinaryLeftRelationalExpr(std::move(input), std::move(selectList)), m_projection(projection) {
    if (m_projection == nullptr) {
        ThrowSEInvalidArgument("ETree\\Relational\\ETProject", __LINE__);
    }
}

void ETProject::Accept(ETNodeVisitor& visitor) {
    visitor.VisitProject(this);
}

Support::orvex_wstring ETProject::GetLogString() const {
    return u"ETProject";
}

void ETProject::Open(int32_t cursorType) {
    GetRightOperand()->Open();
    GetInput()->Open(cursorType);
}

void ETProject::Close() {
    GetInput()->Close();
    GetRightOperand()->Close();
}

void ETProject::Reset() {
    GetRightOperand()->Reset();
    GetInput()->Reset();
}

DSI::IColumn* ETProject::GetColumn(uint16_t column) {
    if (column >= m_projection->GetNumChildren()) {
        return nullptr;
    }
    return m_projection->GetValue(column);
}

}  // namespace Orvex::SQLEngine
