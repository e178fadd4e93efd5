// AEScalarFn: a call of one ODBC scalar function: its name as written, its function id, its
// arguments, and the type each argument is converted to before the function runs.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// Typed by AEScalarFnMetadataFactory: the builder makes the result, column record and argument types
// with it, constructs the node from them, then checks the arguments.
class AEScalarFn : public AEValueExpr {
public:
    using TypeList = std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>;

    // The result type is required ("InvalidArgument"); the column record and the list may be empty.
    AEScalarFn(const Support::orvex_wstring& name, int32_t id,
               Support::AutoPtr<Support::SqlTypeMetadata> result,
               Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata,
               Support::AutoPtr<AEValueList> arguments, TypeList argumentTypes);
    AEScalarFn(const AEScalarFn& other);
    ~AEScalarFn() override;

    void Accept(AENodeVisitor& visitor) override;
    AEScalarFn* Clone() const override;
    AENodeType GetNodeType() const override;
    // "AEScalarFn: " and the function's display name.
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    // Equal ids; for an unknown function (75), equal names in any letter case.
    bool IsEqualIgnoringChildren(const AENode* other) const override;
    // Types the call again; true when the result's SQL type, sign or length changed. A failure leaves
    // the node as it was.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;
    const AEScalarFn* GetAsScalarFn() const override;
    AEScalarFn* GetAsScalarFn() override;

    const Support::orvex_wstring& GetScalarFnName() const { return m_name; }
    int32_t GetScalarFnID() const { return m_id; }
    AEValueList* GetArguments() const { return m_arguments.get(); }
    bool HasArguments() const { return static_cast<bool>(m_arguments); }
    const TypeList& GetArgumentMetadata() const { return m_argumentTypes; }

    // Once only: a held list refuses another ("InvalidOperation"); null is "InvalidArgument".
    void SetArguments(Support::AutoPtr<AEValueList> arguments);

private:
    void InstallResult(Support::AutoPtr<Support::SqlTypeMetadata> result,
                       Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata);

    Support::orvex_wstring m_name;
    int32_t m_id;
    Support::AutoPtr<AEValueList> m_arguments;
    TypeList m_argumentTypes;
};

}  // namespace Orvex::SQLEngine
