#include "SQLEngine/ETree/Statement/ETSearchedUpdate.h"

#include <functional>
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
                                   bool judgeAllFirst, bool valuesFirst)
    : ETSearchedUpdateBase(std::move(target), std::move(setClauses)),
      m_judgeAllFirst(judgeAllFirst || valuesFirst),
      m_valuesFirst(valuesFirst) {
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
    // With valuesFirst, the values of each row judged true, in the order the rows are then updated.
    std::vector<RowValues> kept;
    size_t next = 0;
    std::function<void()> onJudged;
    if (m_valuesFirst) {
        onJudged = [&] {
            kept.push_back(NewRowValues());
            ComputeValues(*clauses, kept.back());
        };
    }
    RunSearch(
        *target,
        [&](ETStatementUndo& undo) {
            undo.RememberBeforeUpdate(m_setColumns);
            if (next < kept.size()) {
                // Each row's values go once written.
                const RowValues values = std::move(kept[next++]);
                WriteRow(*target, *clauses, values);
                return;
            }
            ComputeValues(*clauses, m_requests);
            WriteRow(*target, *clauses, m_requests);
        },
        m_judgeAllFirst, [clauses] { clauses->OpenAll(); }, [clauses] { clauses->CloseAll(); }, onJudged);
}

ETSearchedUpdate::RowValues ETSearchedUpdate::NewRowValues() const {
    RowValues values;
    for (const Support::AutoPtr<ETDataRequest>& request : m_requests) {
        values.emplace_back(new ETDataRequest(request->GetMetadata(), false));
        values.back()->SetMaxSize(-1);
    }
    return values;
}

void ETSearchedUpdate::ComputeValues(ETSetClauseList& clauses, RowValues& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        ETDataRequest& request = *values[i];
        request.ResetCell();
        request.SetDefault(false);
        request.SetOffset(0);
        clauses.RetrieveData(i, request);
    }
}

void ETSearchedUpdate::WriteRow(ETTable& target, ETSetClauseList& clauses, const RowValues& values) {
    target.OnStartRowUpdate();
    for (size_t i = 0; i < values.size(); ++i) {
        ETDataRequest& request = *values[i];
        const bool isDefault = request.IsDefault();
        if (target.WriteData(clauses.GetColumnNumber(i), isDefault ? nullptr : request.GetSqlData(), 0,
                             isDefault)) {
            ThrowColumnValueTruncated(-2, static_cast<int32_t>(i + 1));
        }
    }
    target.OnFinishRowUpdate();
}

}  // namespace Orvex::SQLEngine
