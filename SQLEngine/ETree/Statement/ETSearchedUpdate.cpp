#include "SQLEngine/ETree/Statement/ETSearchedUpdate.h"

#include <utility>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETColumnWriter.h"
#include "SQLEngine/ETree/Statement/ETStatementUndo.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETSearchedUpdateUnit = "ETree\\Statement\\ETSearchedUpdate";
}  // namespace

ETSearchedUpdate::ETSearchedUpdate(Support::AutoPtr<ETTable> target,
                                   Support::AutoPtr<DSI::IColumns> targetColumns,
                                   Support::AutoPtr<ETSetClauseList> setClauses,
                                   Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag,
                                   bool judgeAllFirst)
    : ETSearchedUpdateBase(std::move(target), std::move(setClauses)), m_judgeAllFirst(judgeAllFirst) {
    SetSearch(std::move(condition), cancelFlag);
    if (!targetColumns) {
        ThrowSEInvalidArgument(kETSearchedUpdateUnit, __LINE__);
    }
    ETSetClauseList* clauses = GetRightOperand();
    for (size_t i = 0; i < clauses->GetCount(); ++i) {
        const uint16_t column = clauses->GetColumnNumber(i);
        if (column >= targetColumns->GetColumnCount()) {
            ThrowSEInvalidArgument(kETSearchedUpdateUnit, __LINE__);
        }
        m_setColumns.push_back(column);
        m_requests.emplace_back(new ETDataRequest(targetColumns->GetColumn(column)->GetMetadata(), true));
        m_requests.back()->SetMaxSize(-1);
    }
}

ETSearchedUpdate::~ETSearchedUpdate() = default;

void ETSearchedUpdate::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSearchedUpdate(this);
}

ETNode* ETSearchedUpdate::GetChild(uint64_t index) {
    if (index == 0) {
        return GetLeftOperand();
    }
    if (index == 1) {
        return GetRightOperand();
    }
    if (index == 2) {
        return GetCondition();
    }
    ThrowSEInvalidArgument(kETSearchedUpdateUnit, __LINE__);
}

Support::orvex_wstring ETSearchedUpdate::GetLogString() const {
    return u"ETSearchedUpdate";
}

void ETSearchedUpdate::Execute() {
    ETTable* target = GetLeftOperand();
    ETSetClauseList* clauses = GetRightOperand();
    RunSearch(
        *target,
        [&](ETStatementUndo& undo) {
            undo.RememberBeforeUpdate(m_setColumns);
            UpdateRow(*target, *clauses);
        },
        m_judgeAllFirst, [clauses] { clauses->OpenAll(); }, [clauses] { clauses->CloseAll(); });
}

void ETSearchedUpdate::UpdateRow(ETTable& target, ETSetClauseList& clauses) {
    target.OnStartRowUpdate();
    for (size_t i = 0; i < m_requests.size(); ++i) {
        ETDataRequest& request = *m_requests[i];
        request.ResetCell();
        request.SetDefault(false);
        request.SetOffset(0);
        clauses.RetrieveData(i, request);
    }
    for (size_t i = 0; i < m_requests.size(); ++i) {
        ETDataRequest& request = *m_requests[i];
        const bool isDefault = request.IsDefault();
        if (target.WriteData(clauses.GetColumnNumber(i), isDefault ? nullptr : request.GetSqlData(), 0,
                             isDefault)) {
            ThrowColumnValueTruncated(-2, static_cast<int32_t>(i + 1));
        }
    }
    target.OnFinishRowUpdate();
}

}  // namespace Orvex::SQLEngine
