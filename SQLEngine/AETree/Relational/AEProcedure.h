// AEProcedure: the relation a stored-procedure call produces, with the call's arguments and the type
// each argument is expected to have.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
class IResult;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEProcedure : public AERelationalExpr {
public:
    using TypeList = std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>;

    // The argument list may be null (a call without one). The return-value marker says the call was
    // written as { ? = CALL ... }: the placeholder then stands first among the arguments. The
    // procedure's descriptions and the arguments are checked (SQL errors 108 to 115 and 125); a
    // failure frees the node and the list.
    AEProcedure(Support::SharedPtr<DSIExtProcedure> procedure, Support::AutoPtr<AEValueList> arguments,
                bool hasReturnValueMarker);
    // Derives the expected types again from the shared procedure; the copy is not checked again.
    AEProcedure(const AEProcedure& other);
    ~AEProcedure() override;

    void Accept(AENodeVisitor& visitor) override;
    AEProcedure* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // One child, the argument list, while the node holds one (even an empty one).
    uint64_t GetNumChildren() const override;
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    void Validate() override;
    const AEProcedure* GetAsProcedure() const override;
    AEProcedure* GetAsProcedure() override;
    // The columns of the procedure's current result; without one, "InvalidAET".
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;

    // Without a list these throw "InvalidOperation" naming themselves.
    AEValueList* GetArguments() const;
    Support::AutoPtr<AEValueList> TakeArguments();
    // Fills an empty slot or replaces an empty list; a list with arguments is never replaced
    // ("InvalidOperation"). Null is "InvalidArgument".
    void SetArguments(Support::AutoPtr<AEValueList> arguments);
    bool HasArguments() const;
    DSIExtProcedure* GetProcedure() const;
    // Another object of the same procedure, whose results are its own: a run of this node's procedure
    // then leaves the results of every other copy's run alone. Null is "InvalidArgument".
    void SetProcedure(Support::SharedPtr<DSIExtProcedure> procedure);
    // Indexed by parameter index; an entry no description fills stays null.
    const TypeList& GetExpectedArgMetadata() const { return m_expectedArgMetadata; }
    bool HasReturnValueMarker() const { return m_hasReturnValueMarker; }
    // Not owned; null when the procedure has no current result.
    DSI::IResult* GetCurrentResult() const;

private:
    void InitializeExpectedArgMetadata();
    void ValidateArguments();
    DSI::IColumns& RequireResultColumns() const;

    Support::AutoPtr<AEValueList> m_arguments;
    Support::SharedPtr<DSIExtProcedure> m_procedure;
    TypeList m_expectedArgMetadata;
    bool m_hasReturnValueMarker;
};

}  // namespace Orvex::SQLEngine
