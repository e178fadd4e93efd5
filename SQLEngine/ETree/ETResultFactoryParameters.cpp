// The binding of one parameter set's values into the statement's parameters.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "DSI/DSIDataUtilities.h"
#include "DSI/DSIException.h"
#include "DSI/IParameterSource.h"
#include "SQLEngine/AETree/AEBoundParameterType.h"
#include "SQLEngine/AETree/AEParameterTypePropagator.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kParameterBindingUnit = "ETResultFactory";
constexpr int32_t kBindingInput = 1;
constexpr int32_t kBindingInputOutput = 2;
constexpr int32_t kBindingOutput = 4;
constexpr int32_t kBindingReturnValue = 5;
constexpr auto kBindingIncompatibleTypesState = static_cast<Support::DiagState>(95);  // HY105

// An empty value that is not NULL needs an address: a null one is read as NULL.
constexpr uint8_t kBindingEmptyValue = 0;

int32_t AsBindingDirection(int32_t direction) {
    return direction == kBindingReturnValue ? kBindingOutput : direction;
}

// 1 character, 2 wide character, 3 binary, 0 any other type: a value of one class may be bound as
// another type of the same class.
int32_t BindingTypeClass(int16_t sqlType) {
    switch (sqlType) {
    case 1:
    case 12:
    case -1:
        return 1;
    case -8:
    case -9:
    case -10:
        return 2;
    case -2:
    case -3:
    case -4:
        return 3;
    default:
        return 0;
    }
}

Support::orvex_wstring BindingDecimal(int64_t value) {
    return Support::orvex_wstring(std::to_string(value).c_str());
}

[[noreturn]] void ThrowBindingSqlError(SESqlErrorId id, int64_t parameter) {
    throw SESqlErrorException(SESqlError(id), {BindingDecimal(parameter)});
}

DSI::IParameterSource* FindParameterSource(const std::vector<DSI::IParameterSource*>& sources,
                                           uint16_t index) {
    for (DSI::IParameterSource* source : sources) {
        if (source->GetParameterNumber() == index) {
            return source;
        }
    }
    ThrowSEInvalidArgument(kParameterBindingUnit, __LINE__);
}

void UpdateParameterMetadata(DSI::IParameterSource& source, AEParameter& parameter) {
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(source.GetSqlType(),
                                                                                source.IsUnsigned(), 0);
    type->SetLengthOrIntervalPrecision(static_cast<uint64_t>(std::max<int32_t>(source.GetLength(), 0)));
    // An integer or approximate type has the precision of its kind, whatever the binding gives (0 for
    // an INTEGER): taken from it, an INTEGER parameter would hold no digits, and a comparison typed for
    // it would bring 100000 to the DECIMAL(5,2) it meets. A text's precision is its length, which a
    // comparison with a timestamp would take for digits of a second.
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    const int16_t code = source.GetSqlType();
    if (!types.IsIntegerType(code) && !types.IsApproximateNumericType(code) &&
        !types.IsAnyCharacterType(code) && !types.IsBinaryType(code)) {
        type->SetPrecision(source.GetPrecision());
        type->SetScale(source.GetScale());
    }
    AEBoundParameterType::Install(parameter, std::move(type), source.IsNull());
}

// The types of the statement's parameters before an execution retypes them: a binding the statement
// refuses leaves the statement as the last execution typed it, and so described.
class ParameterTypesBefore {
public:
    explicit ParameterTypesBefore(const std::vector<AEParameter*>& parameters) {
        for (AEParameter* parameter : parameters) {
            if (parameter->IsTyped()) {
                m_types.push_back(
                    {parameter, Copy(parameter->GetMetadata()), Copy(parameter->GetBoundValueMetadata())});
            }
        }
    }

    // Never throws: the error that made the caller restore is the one to report.
    void Restore(DSIExtDataEngineContext* context) noexcept {
        try {
            for (Kept& kept : m_types) {
                kept.parameter->SetMetadataReadAs(std::move(kept.read), std::move(kept.bound));
            }
            AEParameterTypePropagator::Propagate(context->GetAllParameters(), context);
        } catch (...) {
        }
    }

private:
    struct Kept {
        AEParameter* parameter;
        Support::AutoPtr<Support::SqlTypeMetadata> read;
        Support::AutoPtr<Support::SqlTypeMetadata> bound;
    };

    static Support::AutoPtr<Support::SqlTypeMetadata> Copy(const Support::SqlTypeMetadata* type) {
        return type == nullptr
                   ? nullptr
                   : Support::AutoPtr<Support::SqlTypeMetadata>(new Support::SqlTypeMetadata(*type));
    }

    std::vector<Kept> m_types;
};

// The default rules: an input/output parameter that takes its default keeps it; a default request is
// refused for an output parameter and where the statement allows none.
void SetDefaultFlag(DSI::IParameterSource& source, AEParameter& parameter) {
    bool useDefault = source.IsDefault();
    const int32_t direction = parameter.GetInputOutputType();
    if (direction == kBindingInputOutput && parameter.UseDefaultValue()) {
        useDefault = true;
    } else if (useDefault && direction == kBindingOutput) {
        ThrowBindingSqlError(SESqlErrorId::InvalidDefaultParam, parameter.GetParameterIndex() - 1);
    }
    if (useDefault && !parameter.HasDefaultValue()) {
        ThrowBindingSqlError(SESqlErrorId::DefaultSpecForNonDefaultParam, parameter.GetParameterIndex() - 1);
    }
    parameter.SetUseDefaultValue(useDefault);
}

void ValidateParameterType(DSI::IParameterSource& source, AEParameter& parameter) {
    const int32_t parameterDirection = AsBindingDirection(parameter.GetInputOutputType());
    const int32_t sourceDirection = AsBindingDirection(source.GetParameterType());
    SetDefaultFlag(source, parameter);
    const Support::orvex_wstring index = BindingDecimal(source.GetParameterNumber());
    if (parameterDirection != sourceDirection && sourceDirection != kBindingInputOutput) {
        throw DSI::DSIException(kBindingIncompatibleTypesState,
                                Support::orvex_wstring(u"IncompatibleParameterTypes"), {index});
    }
    if (parameterDirection == kBindingInput) {
        return;
    }
    const int16_t sourceType = source.GetSqlType();
    const Support::SqlTypeMetadata* type = parameter.GetMetadata();
    if (sourceType == type->GetSqlType() ||
        (BindingTypeClass(sourceType) != 0 &&
         BindingTypeClass(sourceType) == BindingTypeClass(type->GetSqlType()))) {
        return;
    }
    Support::orvex_wstring sourceTypeName;
    DSI::GetSqlTypeName(sourceType, sourceTypeName);
    throw DSI::DSIException(Support::orvex_wstring(u"IncompatibleParameterSqlTypes"),
                            {index, sourceTypeName, type->GetTypeName()});
}

// The parameter's value of this set: the pushed pieces when there are some, else the application's.
void BindInputValue(DSI::IParameterSource& source, AEParameter& parameter, const PushedParamSet* pushed) {
    if (pushed != nullptr) {
        auto found = pushed->find(parameter.GetParameterIndex());
        if (found != pushed->end() && !found->second.empty()) {
            const PushedParamChunk& chunk = found->second.front();
            if (chunk.m_length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                throw SESqlErrorException(SESqlError(SESqlErrorId::PushedParamDataTooLarge));
            }
            const void* bytes = chunk.m_isNull        ? nullptr
                                : chunk.m_length == 0 ? &kBindingEmptyValue
                                                      : static_cast<const void*>(chunk.GetBytes());
            parameter.SetInputValue(bytes, static_cast<int32_t>(chunk.m_length));
            return;
        }
    }
    if (source.IsNull()) {
        parameter.SetInputValue(nullptr, 0);
        return;
    }
    uint32_t length = 0;
    const void* data = source.GetInputData(length);
    if (data == nullptr) {
        parameter.SetInputValue(nullptr, 0);
        return;
    }
    if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::PushedParamDataTooLarge));
    }
    parameter.SetInputValue(length == 0 ? &kBindingEmptyValue : data, static_cast<int32_t>(length));
}

// The statement's parameter a source binds. The numbers are checked on every execution, not only on
// the one that built a kept tree: an application may bind another parameter between two executions.
AEParameter& ReportedParameterOf(const std::vector<AEParameter*>& reported, DSI::IParameterSource& source) {
    // Number 0 wraps to the largest position, which no statement reaches.
    const uint16_t position = static_cast<uint16_t>(source.GetParameterNumber() - 1);
    if (position >= reported.size()) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidNumberParameters),
                                  {BindingDecimal(static_cast<int64_t>(reported.size()))});
    }
    return *reported[position];
}

}  // namespace

void ETResultFactory::UpdateParameters(const std::vector<DSI::IParameterSource*>& inputs,
                                       const std::vector<DSI::IParameterSource*>& outputs,
                                       const PushedParamSet* pushed, bool firstExecution,
                                       const std::vector<ETParameter*>* treeParameters) {
    if (firstExecution) {
        ValidateParameters(inputs, outputs);
    } else {
        SetDefaultFlags(inputs, outputs);
    }
    if (firstExecution) {
        ParameterTypesBefore before(m_context->GetDataEngineContext()->GetAllParameters());
        try {
            SetParameterValues(inputs, outputs, pushed, firstExecution);
            PropagateParameterMetadata();
        } catch (...) {
            before.Restore(m_context->GetDataEngineContext());
            throw;
        }
    } else {
        SetParameterValues(inputs, outputs, pushed, firstExecution);
    }
    if (treeParameters != nullptr) {
        PassValuesToTree(*treeParameters);
    }
}

void ETResultFactory::ValidateParameters(const std::vector<DSI::IParameterSource*>& inputs,
                                         const std::vector<DSI::IParameterSource*>& outputs) {
    const std::vector<AEParameter*>& reported = m_context->GetDataEngineContext()->GetParameters();
    for (const std::vector<DSI::IParameterSource*>* sources : {&inputs, &outputs}) {
        for (DSI::IParameterSource* source : *sources) {
            ValidateParameterType(*source, ReportedParameterOf(reported, *source));
        }
    }
}

void ETResultFactory::SetDefaultFlags(const std::vector<DSI::IParameterSource*>& inputs,
                                      const std::vector<DSI::IParameterSource*>& outputs) {
    const std::vector<AEParameter*>& reported = m_context->GetDataEngineContext()->GetParameters();
    for (const std::vector<DSI::IParameterSource*>* sources : {&inputs, &outputs}) {
        for (DSI::IParameterSource* source : *sources) {
            SetDefaultFlag(*source, ReportedParameterOf(reported, *source));
        }
    }
}

// Every node of a reported number is bound, not only the one the context lists: a marker the builder
// made twice (BETWEEN, COALESCE) has two nodes, and either may be the one a tree reads.
void ETResultFactory::SetParameterValues(const std::vector<DSI::IParameterSource*>& inputs,
                                         const std::vector<DSI::IParameterSource*>& outputs,
                                         const PushedParamSet* pushed, bool firstExecution) {
    DSIExtDataEngineContext* context = m_context->GetDataEngineContext();
    const std::vector<AEParameter*>& reported = context->GetParameters();
    for (AEParameter* parameter : context->GetAllParameters()) {
        const uint16_t index = parameter->GetParameterIndex();
        if (index == 0 || index > reported.size()) {
            continue;
        }
        const AEParameter& listed = *reported[index - 1];
        if (parameter != &listed) {
            parameter->SetUseDefaultValue(listed.UseDefaultValue());
        }
        const int32_t direction = parameter->GetInputOutputType();
        if (direction == kBindingInput || direction == kBindingInputOutput) {
            DSI::IParameterSource& source = *FindParameterSource(inputs, index);
            if (firstExecution && source.IsMetadataChanged()) {
                UpdateParameterMetadata(source, *parameter);
            }
            if (!source.IsDefault()) {
                BindInputValue(source, *parameter, pushed);
            }
        }
        if (direction == kBindingInputOutput || direction == kBindingOutput ||
            direction == kBindingReturnValue) {
            DSI::IParameterSource& source = *FindParameterSource(outputs, index);
            if (firstExecution && direction == kBindingOutput && source.IsMetadataChanged()) {
                UpdateParameterMetadata(source, *parameter);
            }
            parameter->SetOutputValue(source.GetOutputValue());
        }
    }
}

void ETResultFactory::PassValuesToTree(const std::vector<ETParameter*>& treeParameters) {
    for (AEParameter* parameter : m_context->GetDataEngineContext()->GetParameters()) {
        const size_t position = static_cast<size_t>(parameter->GetParameterIndex()) - 1;
        const int32_t direction = parameter->GetInputOutputType();
        if (position >= treeParameters.size() || treeParameters[position] == nullptr ||
            (direction != kBindingInput && direction != kBindingInputOutput)) {
            continue;
        }
        ETParameter& node = *treeParameters[position];
        if (parameter->UseDefaultValue()) {
            node.SetDefault(true);
            continue;
        }
        int32_t length = 0;
        const void* data = parameter->GetInputValue(length);
        node.SetData(data, static_cast<uint64_t>(length));
    }
}

// An application that binds another type changes what the expressions above the parameter compute.
void ETResultFactory::PropagateParameterMetadata() {
    DSIExtDataEngineContext* context = m_context->GetDataEngineContext();
    AEParameterTypePropagator::Propagate(context->GetAllParameters(), context);
}

}  // namespace Orvex::SQLEngine
