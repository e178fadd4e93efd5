// AEProject: the projection: the operand's rows with the projection list's expressions as columns.
#pragma once

#include "SQLEngine/AETree/AEChildSlotT.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SQLEngine {

// Children: 0 the operand, 1 the projection list. Output column i is list element i.
class AEProject : public AEUnaryRelationalExpr {
public:
    // A null operand or list throws "InvalidArgument".
    AEProject(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEValueList> projectionList);
    AEProject(const AEProject& other);
    ~AEProject() override;

    void Accept(AENodeVisitor& visitor) override;
    AEProject* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    const AEProject* GetAsProject() const override;
    AEProject* GetAsProject() override;
    // "InvalidAET" while the list is taken; GetColumn past the count throws "InvalidArgument".
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;

    AEValueList* GetProjectionList() const { return m_projectionList.Get(); }
    void SetProjectionList(Support::AutoPtr<AEValueList>&& projectionList);
    Support::AutoPtr<AEValueList> TakeProjectionList();

private:
    AENode* ChildAt(uint64_t index) const;
    AEValueList* RequireList() const;

    AEChildSlotT<AEValueList> m_projectionList;
};

}  // namespace Orvex::SQLEngine
