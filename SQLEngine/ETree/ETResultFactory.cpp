#include "SQLEngine/ETree/ETResultFactory.h"

#include <utility>

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "SQLEngine/AEProcessor/AEOptimizer/AEOrvexOptimizer.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/ETree/ETProcedureResultFactory.h"
#include "SQLEngine/ETree/ETResultSetFactory.h"
#include "SQLEngine/ETree/ETRowCountResultFactory.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Statement/ETStatement.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "Support/AttributeData.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETResultFactoryUnit = "ETResultFactory";
// The connection's answers to SQL_PARAM_ARRAY_ROW_COUNTS and SQL_PARAM_ARRAY_SELECTS.
constexpr int32_t kParamArrayRowCountsProperty = 95;
constexpr int32_t kParamArraySelectsProperty = 149;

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

// Chooses the factory by the statement's kind.
class ETResultFactoryHelper : public AENodeVisitor {
public:
    ETResultFactoryHelper(DSIExtExecutorContext* context, bool cumulativeRowCounts, bool selectsNotBatched)
        : m_context(context),
          m_cumulativeRowCounts(cumulativeRowCounts),
          m_selectsNotBatched(selectsNotBatched) {}

    void VisitQuery(AEQuery* node) override {
        m_factory.reset(new ETResultSetFactory(node, m_context, m_cumulativeRowCounts, m_selectsNotBatched));
    }
    void VisitProcedureCall(AEProcedureCall* node) override {
        m_factory.reset(
            new ETProcedureResultFactory(node, m_context, m_cumulativeRowCounts, m_selectsNotBatched));
    }
    void VisitAlterTable(AENode*) override {
        ThrowSEInvalidOperation("VisitAlterTable", kETResultFactoryUnit, __LINE__);
    }
    void VisitCreateView(AENode*) override {
        ThrowSEInvalidOperation("VisitCreateView", kETResultFactoryUnit, __LINE__);
    }
    void VisitDropView(AENode*) override {
        ThrowSEInvalidOperation("VisitDropView", kETResultFactoryUnit, __LINE__);
    }
    void VisitGrant(AENode*) override {
        ThrowSEInvalidOperation("VisitGrant", kETResultFactoryUnit, __LINE__);
    }
    void VisitRevoke(AENode*) override {
        ThrowSEInvalidOperation("VisitRevoke", kETResultFactoryUnit, __LINE__);
    }
    void VisitSetCatalog(AENode*) override {
        ThrowSEInvalidOperation("VisitSetCatalog", kETResultFactoryUnit, __LINE__);
    }
    void VisitSetSchema(AENode*) override {
        ThrowSEInvalidOperation("VisitSetSchema", kETResultFactoryUnit, __LINE__);
    }
    // Every other statement reports row counts; a node that is not a statement is refused by the cast.
    void DefaultVisit(AENode* node) override {
        m_factory.reset(new ETRowCountResultFactory(node->GetAsStatement(), m_context, m_cumulativeRowCounts,
                                                    m_selectsNotBatched));
    }

    Support::AutoPtr<ETResultFactory> TakeFactory() { return std::move(m_factory); }

private:
    Support::AutoPtr<ETResultFactory> m_factory;
    DSIExtExecutorContext* m_context;
    bool m_cumulativeRowCounts;
    bool m_selectsNotBatched;
};

// SQL_PARC_NO_BATCH and SQL_PAS_NO_BATCH.
bool IsConnectionPropertyTwo(DSIExtExecutorContext& context, int32_t key) {
    return context.GetDataEngineContext()->GetConnectionProperty(key)->GetUInt32Value() == 2;
}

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
    ETResultFactoryHelper helper(context, IsConnectionPropertyTwo(*context, kParamArrayRowCountsProperty),
                                 IsConnectionPropertyTwo(*context, kParamArraySelectsProperty));
    statement->Accept(helper);
    Support::AutoPtr<ETResultFactory> factory = helper.TakeFactory();
    if (factory == nullptr) {
        ThrowSELogicError(kETResultFactoryUnit, __LINE__);
    }
    return factory;
}

Support::SharedPtr<ETStatement> ETResultFactory::BuildTree(const AEStatement& prepared, uint64_t count,
                                                           bool blockValues,
                                                           Support::AutoPtr<AEStatement>& out_copy) {
    Support::AutoPtr<AEStatement> copy(prepared.Clone());
    if (blockValues) {
        SetParameterValuesBlocked(copy.get(), true);
    }
    try {
        AEOrvexOptimizer(m_context, count).Optimize(copy.get());
    } catch (...) {
        SetParameterValuesBlocked(copy.get(), false);
        throw;
    }
    if (blockValues) {
        SetParameterValuesBlocked(copy.get(), false);
    }
    copy->Validate();
    MarkNeededColumns(copy.get());
    Support::SharedPtr<ETStatement> tree = Materialize(copy.get());
    if (tree.IsNull()) {
        ThrowSELogicError(kETResultFactoryUnit, __LINE__);
    }
    out_copy = std::move(copy);
    return tree;
}

Support::SharedPtr<ETStatement> ETResultFactory::Materialize(AEStatement* statement) {
    Support::AutoPtr<ETMaterializer> materializer = m_context->GetQueryExecutor()->CreateMaterializer();
    return materializer->MaterializeStatement(statement);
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
