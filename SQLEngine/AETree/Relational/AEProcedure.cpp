#include "SQLEngine/AETree/Relational/AEProcedure.h"

#include <utility>

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAEProcedureUnit = "AETree\\Relational\\AEProcedure";
constexpr int16_t kOutput = 4;
constexpr int16_t kReturnValue = 5;

[[noreturn]] void AEProcedureThrowSqlError(SESqlErrorId id, std::vector<orvex_wstring> params = {}) {
    throw SESqlErrorException(SESqlError(id), params);
}

orvex_wstring AEProcedureDecimal(int64_t value) {
    return Support::NumberConverter::ConvertInt64ToWString(value);
}

bool IsOutput(int16_t kind) {
    return kind == kOutput || kind == kReturnValue;
}

}  // namespace

AEProcedure::AEProcedure(Support::SharedPtr<DSIExtProcedure> procedure,
                         Support::AutoPtr<AEValueList> arguments, bool hasReturnValueMarker)
    : m_procedure(std::move(procedure)), m_hasReturnValueMarker(hasReturnValueMarker) {
    if (arguments) {
        SetArguments(std::move(arguments));
    }
    InitializeExpectedArgMetadata();
    Validate();
}

AEProcedure::AEProcedure(const AEProcedure& other)
    : AERelationalExpr(other),
      m_procedure(other.m_procedure),
      m_hasReturnValueMarker(other.m_hasReturnValueMarker) {
    if (other.m_arguments) {
        SetArguments(Support::AutoPtr<AEValueList>(other.m_arguments->Clone()));
    }
    InitializeExpectedArgMetadata();
}

AEProcedure::~AEProcedure() = default;

void AEProcedure::Accept(AENodeVisitor& visitor) {
    visitor.VisitProcedure(this);
}

AEProcedure* AEProcedure::Clone() const {
    return new AEProcedure(*this);
}

AENodeType AEProcedure::GetNodeType() const {
    return AE_NT_PROCEDURE;
}

orvex_wstring AEProcedure::GetLogString() const {
    return orvex_wstring(u"AEProcedure: ");
}

uint64_t AEProcedure::GetNumChildren() const {
    return m_arguments ? 1 : 0;
}

const AENode* AEProcedure::GetChild(uint64_t index) const {
    return const_cast<AEProcedure*>(this)->GetChild(index);
}

AENode* AEProcedure::GetChild(uint64_t index) {
    if (index != 0) {
        ThrowSEInvalidArgument(kAEProcedureUnit, __LINE__);
    }
    if (!m_arguments) {
        ThrowSEInvalidOperation("GetChild", kAEProcedureUnit, __LINE__);
    }
    return m_arguments.get();
}

const AEProcedure* AEProcedure::GetAsProcedure() const {
    return this;
}

AEProcedure* AEProcedure::GetAsProcedure() {
    return this;
}

AEValueList* AEProcedure::GetArguments() const {
    if (!m_arguments) {
        ThrowSEInvalidOperation("GetArguments", kAEProcedureUnit, __LINE__);
    }
    return m_arguments.get();
}

Support::AutoPtr<AEValueList> AEProcedure::TakeArguments() {
    if (!m_arguments) {
        ThrowSEInvalidOperation("TakeArguments", kAEProcedureUnit, __LINE__);
    }
    return std::move(m_arguments);
}

void AEProcedure::SetArguments(Support::AutoPtr<AEValueList> arguments) {
    if (!arguments) {
        ThrowSEInvalidArgument(kAEProcedureUnit, __LINE__);
    }
    if (HasArguments()) {
        ThrowSEInvalidOperation("SetArguments", kAEProcedureUnit, __LINE__);
    }
    m_arguments = std::move(arguments);
    m_arguments->SetParent(this);
}

bool AEProcedure::HasArguments() const {
    return m_arguments && m_arguments->GetNumChildren() > 0;
}

DSIExtProcedure* AEProcedure::GetProcedure() const {
    if (!m_procedure) {
        ThrowSEInvalidOperation("GetProcedure", kAEProcedureUnit, __LINE__);
    }
    return m_procedure.Get();
}

DSI::IResult* AEProcedure::GetCurrentResult() const {
    DSI::IResults* results = GetProcedure()->GetResults();
    return results != nullptr ? results->GetCurrentResult() : nullptr;
}

DSI::IColumns& AEProcedure::RequireResultColumns() const {
    DSI::IResult* result = GetCurrentResult();
    DSI::IColumns* columns = result != nullptr ? result->GetSelectColumns() : nullptr;
    if (columns == nullptr) {
        ThrowAEInvalidAet(kAEProcedureUnit, __LINE__);
    }
    return *columns;
}

uint16_t AEProcedure::GetColumnCount() {
    return RequireResultColumns().GetColumnCount();
}

DSI::IColumn* AEProcedure::GetColumn(uint16_t index) {
    return RequireResultColumns().GetColumn(index);
}

void AEProcedure::SetDataNeeded(uint16_t, bool) {}

// Entry p is the type of parameter p; the descriptions may come in any order but must cover each index
// once.
void AEProcedure::SetProcedure(Support::SharedPtr<DSIExtProcedure> procedure) {
    if (!procedure) {
        ThrowSEInvalidArgument(kAEProcedureUnit, __LINE__);
    }
    m_procedure = std::move(procedure);
    InitializeExpectedArgMetadata();
}

void AEProcedure::InitializeExpectedArgMetadata() {
    if (!m_procedure) {
        ThrowSEInvalidOperation("InitializeExpectedArgMetadata", kAEProcedureUnit, __LINE__);
    }
    TypeList expected;
    const auto* descriptions = m_procedure->GetParameters();
    if (descriptions == nullptr) {
        m_expectedArgMetadata = std::move(expected);
        return;
    }
    const size_t count = descriptions->size();
    expected.resize(count);
    for (const auto& description : *descriptions) {
        const uint16_t index = description->m_parameterIndex;
        if (IsOutput(description->m_kind) && description->m_hasDefaultValue) {
            AEProcedureThrowSqlError(SESqlErrorId::InvalidDefaultParam, {AEProcedureDecimal(index)});
        }
        if (description->m_kind == kReturnValue && index != 0) {
            AEProcedureThrowSqlError(SESqlErrorId::InvalidReturnValueIndex);
        }
        if (index >= count) {
            AEProcedureThrowSqlError(SESqlErrorId::InvalidParameterIndex, {AEProcedureDecimal(index)});
        }
        if (expected[index]) {
            AEProcedureThrowSqlError(SESqlErrorId::DuplicateParameterIndex, {AEProcedureDecimal(index)});
        }
        const SqlTypeMetadata& declared = *description->m_type;
        Support::AutoPtr<SqlTypeMetadata> type =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(declared.GetSqlType(),
                                                                                    declared.IsUnsigned(), 0);
        type->SetPrecision(declared.GetPrecision());
        type->SetScale(declared.GetScale());
        type->SetLengthOrIntervalPrecision(declared.GetLength());
        type->SetEncoding(declared.GetEncoding());
        expected[index] = std::move(type);
    }
    m_expectedArgMetadata = std::move(expected);
}

void AEProcedure::Validate() {
    ValidateArguments();
    DSI::IResults* results = GetProcedure()->GetResults();
    if (results == nullptr || results->GetResultCount() != 1) {
        AEProcedureThrowSqlError(SESqlErrorId::InvalidNumberStoredProcedureResults);
    }
    AERelationalExpr::Validate();
}

void AEProcedure::ValidateArguments() {
    DSIExtProcedure& procedure = *GetProcedure();
    const bool hasReturnValue = procedure.HasReturnValue();
    const int64_t expected = static_cast<int64_t>(m_expectedArgMetadata.size()) - (hasReturnValue ? 1 : 0);
    const int64_t listed = m_arguments ? static_cast<int64_t>(m_arguments->GetNumChildren()) : 0;
    const int64_t given = listed == 0 ? 0 : listed - (m_hasReturnValueMarker ? 1 : 0);
    if (expected != given) {
        orvex_wstring name;
        procedure.GetProcedureName(name);
        AEProcedureThrowSqlError(SESqlErrorId::InvalidNumberProcedureParameters,
                                 {name, AEProcedureDecimal(expected), AEProcedureDecimal(given)});
    }
    const int64_t offset =
        m_hasReturnValueMarker && !hasReturnValue ? 1 : (!m_hasReturnValueMarker && hasReturnValue ? -1 : 0);
    const auto* descriptions = procedure.GetParameters();
    if (descriptions == nullptr) {
        return;
    }
    for (size_t i = 0; i < descriptions->size(); ++i) {
        const DSIExtParameterDescription& description = *(*descriptions)[i];
        if (description.m_kind == kReturnValue && !m_hasReturnValueMarker) {
            continue;
        }
        const int64_t position = static_cast<int64_t>(i) + offset;
        // The counts agree, so a position outside the list means a description the call cannot fill.
        if (position < 0 || position >= listed) {
            AEProcedureThrowSqlError(SESqlErrorId::InvalidParameterIndex,
                                     {AEProcedureDecimal(description.m_parameterIndex)});
        }
        AEValueExpr* argument = m_arguments->GetValue(static_cast<uint16_t>(position));
        if (argument->GetNodeType() == AE_NT_PARAMETER) {
            // The return-value placeholder always carries the default flag, yet receives a value: it
            // asks for no default.
            const AEParameter* parameter = argument->GetAsParameter();
            if (!parameter->IsReturnValue() &&
                !IsOutput(static_cast<int16_t>(parameter->GetInputOutputType())) &&
                parameter->UseDefaultValue() && !description.m_hasDefaultValue) {
                AEProcedureThrowSqlError(SESqlErrorId::DefaultSpecForNonDefaultParam,
                                         {AEProcedureDecimal(position + 1)});
            }
        } else if (IsOutput(description.m_kind)) {
            AEProcedureThrowSqlError(SESqlErrorId::InvalidOutputParameter, {AEProcedureDecimal(position)});
        }
    }
}

}  // namespace Orvex::SQLEngine
