#include "SQLEngine/Materializer/ETDmlMaterializer.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "DSI/ColumnsView.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETInsert.h"
#include "SQLEngine/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETDmlMaterializerUnit = "Materializer\\ETDmlMaterializer";
constexpr int32_t kTableNodeType = 62;
constexpr int32_t kCachedTableNodeType = 42;

}  // namespace

ETDmlMaterializer::ETDmlMaterializer(ETMaterializer* materializer) : m_materializer(materializer) {
    if (m_materializer == nullptr) {
        ThrowSEInvalidArgument(kETDmlMaterializerUnit, __LINE__);
    }
}

ETDmlMaterializer::~ETDmlMaterializer() = default;

Support::SharedPtr<ETStatement> ETDmlMaterializer::Materialize(AEStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument(kETDmlMaterializerUnit, __LINE__);
    }
    statement->Accept(*this);
    return std::move(m_result);
}

Support::SharedPtr<ETSetClause> ETDmlMaterializer::MaterializeSetClause(AESetClause* clause) {
    if (clause == nullptr) {
        ThrowSEInvalidArgument(kETDmlMaterializerUnit, __LINE__);
    }
    AEColumn* column = clause->GetLeftOperand();
    AEValueExpr* valueNode = clause->GetRightOperand();
    Support::SharedPtr<ETValueExpr> value = m_materializer->MaterializeValueExpr(valueNode);
    ETMaterializerUtils::ConvertValueIfNeeded(valueNode, *column->GetReferencedColumn()->GetMetadata(), value,
                                              m_materializer->GetExecutorContext()->GetWarningListener());
    return Support::SharedPtr<ETSetClause>(new ETSetClause(column->GetColumnNum(), std::move(value)));
}

bool ETDmlMaterializer::IsBaseTable(ETRelationalExpr* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kETDmlMaterializerUnit, __LINE__);
    }
    const int32_t type = node->GetNodeType();
    return type == kTableNodeType || type == kCachedTableNodeType;
}

Support::AutoPtr<ETTable> ETDmlMaterializer::MaterializeTarget(AETable* table) {
    Support::AutoPtr<ETTable> target(new ETTable(table->GetTable(), false));
    target->SetCorrelated();
    // Column references of the statement's values and conditions read the row it stands on.
    table->SetETRelationalExpr(target.get());
    return target;
}

void ETDmlMaterializer::VisitInsertDefaults(AEInsertDefaults* node) {
    m_result = new ETInsertDefaults(MaterializeTarget(node->GetOperand()));
}

void ETDmlMaterializer::VisitSearchedDelete(AESearchedDelete* node) {
    Support::AutoPtr<ETTable> target = MaterializeTarget(node->GetLeftOperand());
    Support::AutoPtr<ETBooleanExpr> condition =
        m_materializer->MaterializeBooleanExpr(node->GetRightOperand());
    m_result = new ETSearchedDelete(std::move(target), std::move(condition),
                                    m_materializer->GetExecutorContext()->GetCancelFlag());
}

void ETDmlMaterializer::VisitSearchedUpdate(AESearchedUpdate* node) {
    AETable* table = node->GetFirstOperand();
    Support::AutoPtr<ETTable> target = MaterializeTarget(table);
    Support::AutoPtr<ETSetClauseList> clauses =
        m_materializer->MaterializeSetClauseList(node->GetSecondOperand());
    Support::AutoPtr<ETBooleanExpr> condition =
        m_materializer->MaterializeBooleanExpr(node->GetThirdOperand());
    // A condition or a SET value that reads the target again reads the table as the statement found
    // it, not as the rows already updated left it.
    m_result = new ETSearchedUpdate(
        std::move(target), table->GetColumnsView(), std::move(clauses), std::move(condition),
        m_materializer->GetExecutorContext()->GetCancelFlag(), table->IsReadIn(node->GetThirdOperand()),
        table->IsReadIn(node->GetSecondOperand()));
}

void ETDmlMaterializer::VisitInsert(AEInsert* node) {
    AETable* table = node->GetLeftOperand();
    Support::AutoPtr<ETTable> target = MaterializeTarget(table);
    Support::AutoPtr<ETValueList> insertColumns(new ETValueList());
    if (node->GetInsertColumns() != nullptr) {
        insertColumns = m_materializer->MaterializeValueList(node->GetInsertColumns());
    }
    Support::AutoPtr<ETRelationalExpr> source = MaterializeInsertSource(node);
    m_result = new ETInsert(std::move(target), table->GetColumnsView(), std::move(insertColumns),
                            std::move(source), m_materializer->GetExecutorContext()->GetCancelFlag());
}

Support::AutoPtr<ETRelationalExpr> ETDmlMaterializer::MaterializeInsertSource(AEInsert* node) {
    DSIExtExecutorContext* context = m_materializer->GetExecutorContext();
    AERelationalExpr* sourceNode = node->GetRightOperand();
    Support::AutoPtr<ETRelationalExpr> source =
        m_materializer->MaterializeRelationalExpr(sourceNode, nullptr);
    // Read whole before the first write whatever the source claims about itself: a source that reads the
    // target would otherwise meet its own new rows.
    if (node->DoesSourceReferenceTarget()) {
        source.reset(new ETRelationalCache(
            std::move(source), ETMaterializerUtils::GetAllColumnsView(sourceNode), context->GetCancelFlag()));
    }

    std::vector<Support::SqlTypeMetadata*> expected;
    AEValueList* listed = node->GetInsertColumns();
    if (listed != nullptr && listed->GetNumChildren() != 0) {
        for (uint64_t i = 0; i < listed->GetNumChildren(); ++i) {
            AEValueExpr* column = listed->GetChild(i)->GetAsValueExpr();
            expected.push_back(column->GetMetadata());
        }
    } else {
        AETable* table = node->GetLeftOperand();
        for (uint16_t i = 0; i < table->GetColumnCount(); ++i) {
            expected.push_back(table->GetColumn(i)->GetMetadata());
        }
    }
    ETMaterializerUtils::ConvertColumnsIfNeeded(expected, sourceNode, source, context->GetWarningListener());
    return source;
}

}  // namespace Orvex::SQLEngine
