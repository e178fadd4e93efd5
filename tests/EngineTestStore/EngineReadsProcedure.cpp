#include "EngineTestStore/EngineReadsProcedure.h"

#include <cstring>
#include <memory>
#include <string>

#include "DSI/DSIResultSetColumns.h"
#include "EngineTestStore/EngineConnection.h"
#include "EngineTestStore/EngineStoredTable.h"
#include "EngineTestStore/EngineTable.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "tests/DSI/ColumnBuilder.h"

namespace Orvex::EngineTestStore {

namespace {

constexpr uint32_t kReadsProcedureNameLength = 128;

}  // namespace

EngineReadsProcedure::EngineReadsProcedure(EngineConnection& connection)
    : EngineProcedure(u"ENGINE_READS"), m_connection(connection) {}

EngineReadsProcedure::~EngineReadsProcedure() = default;

void EngineReadsProcedure::Execute(const std::vector<SQLEngine::DSIExtParameterValue*>&) {
    m_results.reset(new DSI::DSIResults());
    m_results->AddResult(Support::AutoPtr<DSI::IResult>(new EngineTable(MakeReadsTable(m_connection))));
}

std::shared_ptr<EngineStoredTable> EngineReadsProcedure::MakeReadsTable(EngineConnection& connection) {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns = DSI::Testing::MakeColumns(
        {{DSI::Testing::kVarChar, u"NAME", kReadsProcedureNameLength}, {DSI::Testing::kBigInt, u"READS", 0}});
    auto rows = std::make_shared<EngineStoredTable>(Support::orvex_wstring(u"ENGINE_READS"), *columns);
    Support::AutoPtr<Support::SqlData> name = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        rows->GetColumns().GetColumn(0)->GetMetadata());
    Support::AutoPtr<Support::SqlData> reads = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        rows->GetColumns().GetColumn(1)->GetMetadata());
    for (const Support::orvex_wstring& table : connection.GetTableNames()) {
        const std::string text = table.GetAsEncodedString(Support::ENC_UTF8);
        const uint64_t row = rows->AppendRow();
        name->SetNull(false);
        name->SetLength(static_cast<uint32_t>(text.size()));
        std::memcpy(name->GetBuffer(), text.data(), text.size());
        rows->WriteCell(row, 0, name.get(), 0);
        reads->SetNull(false);
        *static_cast<int64_t*>(reads->GetBuffer()) =
            static_cast<int64_t>(connection.FindTable(table)->GetRowsRead());
        rows->WriteCell(row, 1, reads.get(), 0);
    }
    return rows;
}

}  // namespace Orvex::EngineTestStore
