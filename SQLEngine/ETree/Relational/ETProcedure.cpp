#include "SQLEngine/ETree/Relational/ETProcedure.h"

#include <memory>

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETProcedureUnit = "ETree\\Relational\\ETProcedure";

// The value an argument passes to the procedure, and whether it asks for the parameter's default, which
// the procedure then never reads.
struct ETProcedureArgument {
    ETValueExpr* expression = nullptr;
    bool isDefault = true;
};

constexpr int32_t kETProcedureParameterNodeType = 30;

// The argument as a parameter marker; null for any other value, which the downcast would refuse.
ETParameter* ParameterArgument(ETValueExpr* argument) {
    return argument->GetNodeType() == kETProcedureParameterNodeType ? argument->GetAsParameter() : nullptr;
}

ETProcedureArgument ArgumentAt(ETValueList& arguments, size_t index) {
    ETProcedureArgument argument;
    if (index < arguments.GetCount()) {
        argument.expression = arguments.GetEntry(index);
        const ETParameter* parameter = ParameterArgument(argument.expression);
        argument.isDefault = parameter != nullptr && parameter->IsDefault();
    }
    return argument;
}

}  // namespace

ETProcedure::ETProcedure(DSIExtProcedure* procedure, const ArgumentTypes* argumentTypes,
                         Support::AutoPtr<ETValueList> arguments, bool hasReturnValueMarker)
    : m_procedure(procedure),
      m_argumentTypes(argumentTypes),
      m_arguments(std::move(arguments)),
      m_hasReturnValueMarker(hasReturnValueMarker) {
    if (m_procedure == nullptr || m_arguments == nullptr || m_argumentTypes == nullptr) {
        ThrowSEInvalidArgument(kETProcedureUnit, __LINE__);
    }
}

void ETProcedure::Accept(ETNodeVisitor& visitor) {
    visitor.VisitProcedure(this);
}

Support::orvex_wstring ETProcedure::GetLogString() const {
    Support::orvex_wstring text(u"ETProcedure: ");
    Support::orvex_wstring name;
    m_procedure->GetCatalogName(name);
    if (name.GetLength() != 0) {
        text += name;
        text += Support::orvex_wstring(u".");
    }
    m_procedure->GetSchemaName(name);
    if (name.GetLength() != 0) {
        text += name;
        text += Support::orvex_wstring(u".");
    }
    m_procedure->GetProcedureName(name);
    text += name;
    return text;
}

void ETProcedure::Open(int32_t cursorType) {
    if (m_isOpen) {
        return;
    }
    m_arguments->Open();
    ExecuteProcedure();

    DSI::IResults* results = m_procedure->GetResults();
    results->Reset();
    do {
        DSI::IResult* result = results->GetCurrentResult();
        if (result != nullptr && result->GetResultType() == DSI::RESULT_TYPE_ROW_SET) {
            result->SetCursorType(static_cast<uint32_t>(cursorType));
        }
    } while (results->MoveToNextResult());
    results->Reset();

    results = m_procedure->GetResults();
    if (m_currentResult != nullptr) {
        results->MoveToNextResult();
    }
    m_currentResult = results->GetCurrentResult();
    m_isOpen = true;
}

// Parameters and arguments pair up by the call's form: without "? =" a procedure's return value takes
// no argument and the arguments shift by one; with it, argument 0 is the return value's, and when the
// procedure has none that parameter is left out and its output cell made NULL.
void ETProcedure::ExecuteProcedure() {
    const bool hasReturnValue = m_procedure->HasReturnValue();
    std::vector<std::unique_ptr<DSIExtParameterValue>> values;
    std::vector<DSIExtParameterValue*> passed;
    values.reserve(m_argumentTypes->size());
    for (size_t index = 0; index < m_argumentTypes->size(); ++index) {
        ETProcedureArgument argument;
        if (index == 0 && hasReturnValue && !m_hasReturnValueMarker) {
            argument = ETProcedureArgument();
        } else if (index == 0 && !hasReturnValue && m_hasReturnValueMarker) {
            continue;
        } else {
            argument =
                ArgumentAt(*m_arguments, hasReturnValue && !m_hasReturnValueMarker ? index - 1 : index);
        }
        const Support::SqlTypeMetadata* type = (*m_argumentTypes)[index].get();
        if (type == nullptr) {
            ThrowSELogicError(kETProcedureUnit, __LINE__);
        }
        values.push_back(
            std::make_unique<DSIExtParameterValue>(*type, argument.expression, argument.isDefault));
        passed.push_back(values.back().get());
    }
    if (m_hasReturnValueMarker && !hasReturnValue && m_arguments->GetCount() != 0) {
        ETParameter* marker = ParameterArgument(m_arguments->GetEntry(0));
        if (marker != nullptr && marker->GetOutputData() != nullptr) {
            marker->GetOutputData()->SetNull(true);
        }
    }
    m_procedure->Execute(passed);
}

void ETProcedure::Close() {
    // Also after an opening that failed before it was done: the call may have opened cursors by then.
    m_arguments->Close();
    m_procedure->CloseCursors();
    m_isOpen = false;
}

void ETProcedure::Reset() {
    m_arguments->Reset();
    DSI::IResults* results = m_procedure->GetResults();
    results->Reset();
    m_currentResult = results->GetCurrentResult();
}

DSI::IResult& ETProcedure::RequireCurrentResult(int32_t line) {
    if (m_currentResult == nullptr) {
        ThrowSELogicError(kETProcedureUnit, line);
    }
    return *m_currentResult;
}

DSI::IResult* ETProcedure::GetCurrentResult() {
    return &RequireCurrentResult(__LINE__);
}

uint16_t ETProcedure::GetColumnCount() {
    return RequireCurrentResult(__LINE__).GetSelectColumns()->GetColumnCount();
}

bool ETProcedure::GetDataNeeded(uint16_t column) {
    return RequireCurrentResult(__LINE__).GetDataNeeded(column);
}

int64_t ETProcedure::GetRowCount() {
    return RequireCurrentResult(__LINE__).GetRowCount();
}

bool ETProcedure::RetrieveData(uint16_t column, ETDataRequest& request) {
    if (m_currentResult == nullptr) {
        ThrowSEInvalidOperation("RetrieveData", kETProcedureUnit, __LINE__);
    }
    return m_currentResult->RetrieveData(column, request.GetSqlData(), request.GetOffset(),
                                         request.GetMaxSize());
}

bool ETProcedure::DoMove(ETMoveRequest& request) {
    if (m_currentResult == nullptr) {
        ThrowSEInvalidOperation("DoMove", kETProcedureUnit, __LINE__);
    }
    return m_currentResult->Move(static_cast<uint32_t>(request.m_direction), request.m_offset);
}

}  // namespace Orvex::SQLEngine
