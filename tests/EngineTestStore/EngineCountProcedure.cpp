#include "EngineTestStore/EngineCountProcedure.h"

#include "DSI/DSIRowCountResult.h"
#include "EngineTestStore/EngineStoreError.h"
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "tests/DSI/ColumnBuilder.h"

namespace Orvex::EngineTestStore {

namespace {

constexpr size_t kCountProcedureArguments = 3;

}  // namespace

EngineCountProcedure::EngineCountProcedure() : EngineProcedure(u"ENGINE_COUNT") {
    AddParameter(u"status", 5, DSI::Testing::kInteger);
    AddParameter(u"n", 1, DSI::Testing::kInteger);
    AddParameter(u"doubled", 4, DSI::Testing::kBigInt);
}

EngineCountProcedure::~EngineCountProcedure() = default;

void EngineCountProcedure::Execute(const std::vector<SQLEngine::DSIExtParameterValue*>& arguments) {
    if (arguments.size() != kCountProcedureArguments) {
        ThrowEngineStoreError(EngineStoreErrorCode::BadProcedureCall, "07002",
                              u"ENGINE_COUNT takes a return value and two arguments.");
    }
    const int32_t n = arguments[1]->GetSInteger();
    arguments[2]->SetSBigInt(n < 0 ? 0 : int64_t{2} * n);
    arguments[0]->SetSInteger(n < 0 ? -1 : 0);
    m_results.reset(new DSI::DSIResults());
    m_results->AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(n < 0 ? 0 : n)));
}

}  // namespace Orvex::EngineTestStore
