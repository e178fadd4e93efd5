#include "EngineTestStore/EngineRowsProcedure.h"

#include <cstring>
#include <memory>
#include <string>

#include "DSI/DSIResultSetColumns.h"
#include "EngineTestStore/EngineStoredTable.h"
#include "EngineTestStore/EngineTable.h"
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "tests/DSI/ColumnBuilder.h"

namespace Orvex::EngineTestStore {

namespace {

constexpr uint32_t kRowsProcedureLabelLength = 20;

}  // namespace

EngineRowsProcedure::EngineRowsProcedure() : EngineProcedure(u"ENGINE_ROWS") {
    AddParameter(u"count", 1, DSI::Testing::kInteger);
}

EngineRowsProcedure::~EngineRowsProcedure() = default;

void EngineRowsProcedure::Execute(const std::vector<SQLEngine::DSIExtParameterValue*>& arguments) {
    const int32_t count = arguments.empty() ? 0 : arguments[0]->GetSInteger();
    Support::AutoPtr<DSI::DSIResultSetColumns> columns = DSI::Testing::MakeColumns(
        {{DSI::Testing::kInteger, u"N", 0}, {DSI::Testing::kVarChar, u"LABEL", kRowsProcedureLabelLength}});
    auto rows = std::make_shared<EngineStoredTable>(Support::orvex_wstring(u"ENGINE_ROWS"), *columns);
    Support::AutoPtr<Support::SqlData> number = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        rows->GetColumns().GetColumn(0)->GetMetadata());
    Support::AutoPtr<Support::SqlData> label = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        rows->GetColumns().GetColumn(1)->GetMetadata());
    for (int32_t n = 1; n <= count; ++n) {
        const uint64_t row = rows->AppendRow();
        number->SetNull(false);
        *static_cast<int32_t*>(number->GetBuffer()) = n;
        rows->WriteCell(row, 0, number.get(), 0);
        const std::string text = "row " + std::to_string(n);
        label->SetNull(false);
        label->SetLength(static_cast<uint32_t>(text.size()));
        std::memcpy(label->GetBuffer(), text.data(), text.size());
        rows->WriteCell(row, 1, label.get(), 0);
    }
    m_results.reset(new DSI::DSIResults());
    m_results->AddResult(Support::AutoPtr<DSI::IResult>(new EngineTable(std::move(rows))));
}

}  // namespace Orvex::EngineTestStore
