// AEParameter: a dynamic parameter marker (?) or the return-value placeholder of a procedure call. It
// has no type until first asked; it then infers one from where it stands in the tree.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEProcedure;
class DSIExtDataEngineContext;

// Parameter numbers count from 1; 0xFFFF is the return-value placeholder. The input and output value
// pointers are the application's, never owned.
class AEParameter : public AETerminalExprT<AEValueExpr> {
public:
    static constexpr uint16_t kReturnValueNumber = 0xFFFF;

    // Number 0, or the placeholder number without the use-default flag, throws "InvalidArgument".
    AEParameter(uint16_t parameterNumber, bool useDefaultValue, DSIExtDataEngineContext* context);
    AEParameter(const AEParameter& other);

    void Accept(AENodeVisitor& visitor) override;
    AEParameter* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Same number and same input/output kind.
    bool IsEqualIgnoringChildren(const AENode* other) const override;
    const AEParameter* GetAsParameter() const override;
    AEParameter* GetAsParameter() override;
    // Infers a type first when the parameter has none; a failed inference installs nothing.
    Support::SqlTypeMetadata* GetMetadata() override;
    // The size of that type: asked before the type, an untyped marker would answer the size of none.
    // A handler is handed types and sizes in one call, whose arguments the compiler may work out in
    // any order.
    uint32_t GetColumnSize() override;
    int32_t IsNullable() override;

    // The application's bound type; the node takes it over. Null throws "InvalidArgument".
    void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> metadata);
    // The type read where the statement reads the value as another type than the bound one (text
    // where a number is needed), with the bound type the value's bytes have; a null bound type reads the
    // value as bound. A null read type throws "InvalidArgument".
    void SetMetadataReadAs(Support::AutoPtr<Support::SqlTypeMetadata> read,
                           Support::AutoPtr<Support::SqlTypeMetadata> bound);
    // The bound type of the value when the statement reads it as its metadata says, else null.
    const Support::SqlTypeMetadata* GetBoundValueMetadata() const { return m_boundValueType.get(); }
    // The type the statement gives the marker where it stands, before any binding typed it; null for a
    // marker nothing typed.
    const Support::SqlTypeMetadata* GetStatementMetadata();
    // Whether the parameter has a type, without inferring one.
    bool IsTyped() const { return GetOwnMetadata() != nullptr; }

    uint16_t GetParameterIndex() const { return m_parameterNumber; }
    // 0 throws "InvalidArgument".
    void SetParameterIndex(uint16_t parameterNumber);
    bool IsReturnValue() const { return m_parameterNumber == kReturnValueNumber; }
    // ODBC parameter-type code: 1 input, 2 input and output, 4 output, 5 return value.
    int32_t GetInputOutputType() const { return m_inputOutputType; }
    int32_t GetNullable() const { return m_nullable; }
    bool HasDefaultValue() const { return m_hasDefault; }

    void SetInputValue(const void* data, int32_t length);
    // Values must not be read while the statement is passed down to the data source: SQL error 123.
    const void* GetInputValue(int32_t& out_length) const;
    void SetOutputValue(void* holder) { m_outputValue = holder; }
    void* GetOutputValue() const { return m_outputValue; }
    bool UseDefaultValue() const;
    void SetUseDefaultValue(bool useDefaultValue) { m_useDefaultValue = useDefaultValue; }
    bool IsInPassdown() const { return m_isInPassdown; }
    void SetInPassdown(bool isInPassdown) { m_isInPassdown = isInPassdown; }
    // Types an untyped marker as the other operand of the arithmetic node being made around it, as
    // its own inference would once that node exists: the node asks its operands' types while it is
    // still being constructed, when the marker cannot ask it back. A marker under a sign is a number, so
    // a neighbour of another kind leaves it the default type. Added to a date or a timestamp, the marker
    // is the day count (the default type) that the only valid sum asks for, not a second date.
    void InferFromOperand(AEValueExpr& other, bool underSign, bool isAddend = false);

protected:
    // A marker starts coercible, as a value the statement states itself does: making one makes no
    // record.
    const DSI::DSIColumnMetadata& GetDefaultColumnMetadata() const override;

private:
    void InferMetadata();
    void InferFromProcedureArgument(const AEProcedure& procedure, AENode* arguments);
    void InferFromScalarFnArgument(const AEScalarFn& function, AENode* arguments);
    void InferFromInsertTarget(AENode* insert, AENode* row);
    void Install(const Support::SqlTypeMetadata& type, uint64_t length, uint64_t octetLength, bool widen);
    const Support::SqlTypeMetadata* InferFromContext(AENode* node, AENode* from);
    const Support::SqlTypeMetadata* InferFromSearchedCaseResults(AESearchedCase& searchedCase, AENode* from);
    // Lengths raised to the connection's floors when asked, as the data source expects for values
    // whose real length is known only at execution.
    void Widen(const Support::SqlTypeMetadata& type, uint64_t& io_length, uint64_t& io_octetLength) const;

    int32_t m_inputOutputType = 1;
    const void* m_inputValue = nullptr;
    void* m_outputValue = nullptr;
    uint16_t m_parameterNumber;
    int32_t m_inputLength = 0;
    uint32_t m_characterFloor = 0;
    uint32_t m_binaryFloor = 0;
    int32_t m_nullable = 1;
    bool m_hasDefault = false;
    bool m_useDefaultValue;
    bool m_isInPassdown = false;
    bool m_widenLengths = false;
    // Set while this parameter infers its type, so that a walk that comes back to it ends.
    bool m_isInferring = false;
    Support::AutoPtr<Support::SqlTypeMetadata> m_statementType;
    Support::AutoPtr<Support::SqlTypeMetadata> m_boundValueType;
};

}  // namespace Orvex::SQLEngine
