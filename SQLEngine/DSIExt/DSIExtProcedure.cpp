#include "SQLEngine/DSIExt/DSIExtProcedure.h"

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {
constexpr int16_t kReturnValueKind = 5;
}  // namespace

DSIExtProcedure::DSIExtProcedure(const orvex_wstring& catalog, const orvex_wstring& schema,
                                 const orvex_wstring& procedure)
    : m_catalog(catalog), m_schema(schema), m_procedure(procedure) {
    if (procedure.IsNull() || procedure.GetLength() == 0) {
        ThrowSELogicError("DSIExtProcedure", 101);
    }
}

DSIExtProcedure::~DSIExtProcedure() = default;

void DSIExtProcedure::CloseCursors() {
    DSI::IResults* results = GetResults();
    results->Reset();
    do {
        // A row count has no cursor to close, and refuses to be asked.
        DSI::IResult* result = results->GetCurrentResult();
        if (result != nullptr && result->GetResultType() != DSI::RESULT_TYPE_ROW_COUNT) {
            result->CloseCursor();
        }
    } while (results->MoveToNextResult());
    results->Reset();
}

void DSIExtProcedure::GetCatalogName(orvex_wstring& out_name) {
    out_name = m_catalog;
}

void DSIExtProcedure::GetProcedureName(orvex_wstring& out_name) {
    out_name = m_procedure;
}

void DSIExtProcedure::GetSchemaName(orvex_wstring& out_name) {
    out_name = m_schema;
}

DSI::IResults* DSIExtProcedure::GetResults() {
    // Asked first every time: a procedure that makes its results when it runs has none before.
    DSI::IResults* results = CreateResults();
    if (results != nullptr) {
        return results;
    }
    if (m_defaultResults != nullptr) {
        return m_defaultResults.get();
    }
    Support::AutoPtr<DSI::DSIResults> defaults(new DSI::DSIResults());
    defaults->AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(-1)));
    m_defaultResults = std::move(defaults);
    return m_defaultResults.get();
}

bool DSIExtProcedure::HasReturnValue() {
    const std::vector<Support::AutoPtr<DSIExtParameterDescription>>* parameters = GetParameters();
    return parameters != nullptr && !parameters->empty() && parameters->front() != nullptr &&
           parameters->front()->m_kind == kReturnValueKind;
}

}  // namespace Orvex::SQLEngine
