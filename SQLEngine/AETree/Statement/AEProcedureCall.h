// AEProcedureCall: the statement of a CALL; its one child is the procedure relation with the call's
// arguments.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEProcedureCall : public AEUnaryExprT<AEStatement, AEProcedure, Support::AutoPtr<AEProcedure>> {
public:
    // A null procedure throws "InvalidArgument".
    explicit AEProcedureCall(Support::AutoPtr<AEProcedure> procedure);
    AEProcedureCall(const AEProcedureCall& other);
    ~AEProcedureCall() override;

    void Accept(AENodeVisitor& visitor) override;
    // Runs the clone check over the copy; a failure frees it.
    AEProcedureCall* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    const AEProcedureCall* GetAsProcedureCall() const { return this; }
    AEProcedureCall* GetAsProcedureCall() { return this; }
};

}  // namespace Orvex::SQLEngine
