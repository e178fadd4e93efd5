#include "SQLEngine/ETree/ETResultFactory.h"

#include <utility>

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Statement/ETStatement.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETResultFactoryUnit = "ETResultFactory";

// The columns of a query that has not run: no rows, no row count.
class ETMetadataResult : public DSI::IResult {
public:
    explicit ETMetadataResult(Support::AutoPtr<DSI::IColumns> columns) : m_columns(std::move(columns)) {}

    void CloseCursor() override {}
    void SetDataNeeded(uint16_t, bool) override {}
    bool GetDataNeeded(uint16_t) override { return true; }
    bool RetrieveData(uint16_t, Support::SqlData*, int64_t, int64_t) override {
        ThrowSEInvalidOperation("RetrieveData", kETResultFactoryUnit, __LINE__);
    }
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_SET; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    void SetCursorType(uint32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(uint32_t, int64_t) override { return false; }

private:
    Support::AutoPtr<DSI::IColumns> m_columns;
};

}  // namespace

ETResultFactory::ETResultFactory(DSIExtExecutorContext* context, bool cumulativeRowCounts,
                                 bool selectsNotBatched)
    : m_context(context), m_cumulativeRowCounts(cumulativeRowCounts), m_selectsNotBatched(selectsNotBatched) {
    if (m_selectsNotBatched) {
        ThrowSEInvalidArgument(kETResultFactoryUnit, __LINE__);
    }
}

ETResultFactory::~ETResultFactory() = default;

Support::AutoPtr<ETResultFactory> ETResultFactory::CreateResultFactory(AEStatement* statement,
                                                                       DSIExtExecutorContext* context) {
    if (statement == nullptr || context == nullptr) {
        ThrowSEInvalidArgument(kETResultFactoryUnit, __LINE__);
    }
    throw SESqlErrorException(SESqlError(SESqlErrorId::FeatureNotSupported));
}

Support::AutoPtr<DSI::IResult> ETResultFactory::CreateMetadataResult(
    Support::AutoPtr<DSI::IColumns> columns) {
    if (columns == nullptr) {
        ThrowSEInvalidArgument(kETResultFactoryUnit, __LINE__);
    }
    return Support::AutoPtr<DSI::IResult>(new ETMetadataResult(std::move(columns)));
}

bool ETResultFactory::HasParameters() const {
    return !m_context->GetDataEngineContext()->GetParameters().empty();
}

void ETResultFactory::LogETree(ETStatement* tree) {
    ETTreeLog::LogETree(*m_context->GetDataEngineContext(), tree);
}

// The table list is kept by the statement; the marks are given again on every build, since a table's
// marks may have been changed by another statement that reads it.
void ETResultFactory::MarkNeededColumns(AEStatement* statement) {
    for (AETable* table : statement->GetTablesWithNeededColumns()) {
        for (const Support::SharedPtr<AEColumn>& column : table->GetColumnReferences()) {
            column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
        }
    }
}

void ETResultFactory::SetParameterValuesBlocked(AEStatement* statement, bool blocked) {
    for (AEParameter* parameter : statement->GetDynamicParameters()) {
        parameter->SetInPassdown(blocked);
    }
}

}  // namespace Orvex::SQLEngine
