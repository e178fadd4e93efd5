#include "SQLEngine/AETree/Relational/AEProject.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEProjectUnit = "AETree\\Relational\\AEProject";
}  // namespace

AEProject::AEProject(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEValueList> projectionList)
    : AEUnaryRelationalExpr(std::move(operand)) {
    m_projectionList.Set(std::move(projectionList), this, "SetProjectionList", kAEProjectUnit, __LINE__);
}

AEProject::AEProject(const AEProject& other) : AEUnaryRelationalExpr(other) {
    m_projectionList.CloneFrom(other.m_projectionList, this);
}

// The list goes before the operand.
AEProject::~AEProject() {
    m_projectionList.Reset();
}

void AEProject::Accept(AENodeVisitor& visitor) {
    visitor.VisitProject(this);
}

AEProject* AEProject::Clone() const {
    return new AEProject(*this);
}

AENodeType AEProject::GetNodeType() const {
    return AE_NT_PROJECT;
}

Support::orvex_wstring AEProject::GetLogString() const {
    return Support::orvex_wstring(u"AEProject");
}

uint64_t AEProject::GetNumChildren() const {
    return 2;
}

const AENode* AEProject::GetChild(uint64_t index) const {
    return ChildAt(index);
}

AENode* AEProject::GetChild(uint64_t index) {
    return ChildAt(index);
}

AENode* AEProject::ChildAt(uint64_t index) const {
    if (index == 0) {
        return const_cast<AEProject*>(this)->GetOperand();
    }
    if (index == 1) {
        return m_projectionList.Get();
    }
    ThrowSEInvalidArgument(kAEProjectUnit, __LINE__);
}

const AEProject* AEProject::GetAsProject() const {
    return this;
}

AEProject* AEProject::GetAsProject() {
    return this;
}

uint16_t AEProject::GetColumnCount() {
    return static_cast<uint16_t>(RequireList()->GetNumChildren());
}

DSI::IColumn* AEProject::GetColumn(uint16_t index) {
    AEValueList* list = RequireList();
    if (index >= list->GetNumChildren()) {
        ThrowSEInvalidArgument(kAEProjectUnit, __LINE__);
    }
    return list->GetValue(index);
}

void AEProject::SetProjectionList(Support::AutoPtr<AEValueList>&& projectionList) {
    m_projectionList.Set(std::move(projectionList), this, "SetProjectionList", kAEProjectUnit, __LINE__);
}

Support::AutoPtr<AEValueList> AEProject::TakeProjectionList() {
    return m_projectionList.Take("TakeProjectionList", kAEProjectUnit, __LINE__);
}

AEValueList* AEProject::RequireList() const {
    if (m_projectionList.IsEmpty()) {
        ThrowAEInvalidAet(kAEProjectUnit, __LINE__);
    }
    return m_projectionList.Get();
}

}  // namespace Orvex::SQLEngine
