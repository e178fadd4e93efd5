#include "SQLEngine/ETree/Statement/ETStatementUndo.h"

#include "DSI/IColumn.h"
#include "SQLEngine/ETree/Relational/ETTable.h"

namespace Orvex::SQLEngine {

ETStatementUndo::ETStatementUndo(ETTable& target)
    : m_target(target), m_bookmarkSize(target.GetBookmarkSize()) {}

ETStatementUndo::~ETStatementUndo() = default;

ETStatementUndo::Change& ETStatementUndo::Remember(Kind kind) {
    Change& change = m_changes.emplace_back();
    change.kind = kind;
    change.bookmark.resize(m_bookmarkSize);
    m_target.GetBookmark(change.bookmark.data());
    return change;
}

void ETStatementUndo::RememberAppended() {
    if (m_bookmarkSize != 0) {
        Remember(Kind::Appended);
    }
}

void ETStatementUndo::RememberBeforeUpdate(const std::vector<uint16_t>& columns) {
    if (m_bookmarkSize != 0) {
        Change& change = Remember(Kind::Updated);
        change.columns = columns;
        KeepValues(change);
    }
}

void ETStatementUndo::RememberBeforeDelete() {
    if (m_bookmarkSize != 0) {
        Change& change = Remember(Kind::Deleted);
        for (uint16_t column = 0; column < m_target.GetColumnCount(); ++column) {
            change.columns.push_back(column);
        }
        KeepValues(change);
    }
}

void ETStatementUndo::KeepValues(Change& change) {
    for (uint16_t column : change.columns) {
        Support::AutoPtr<ETDataRequest> value(
            new ETDataRequest(m_target.GetColumn(column)->GetMetadata(), false));
        value->SetMaxSize(-1);
        value->ResetCell();
        m_target.RetrieveData(column, *value);
        change.values.push_back(std::move(value));
    }
}

void ETStatementUndo::WriteValues(Change& change) {
    for (size_t i = 0; i < change.columns.size(); ++i) {
        m_target.WriteData(change.columns[i], change.values[i]->GetSqlData(), 0, false);
    }
    m_target.OnFinishRowUpdate();
}

void ETStatementUndo::Undo() {
    for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) {
        if (change->kind == Kind::Deleted) {
            m_target.AppendRow();
            WriteValues(*change);
            continue;
        }
        if (!m_target.GotoBookmark(change->bookmark.data())) {
            continue;
        }
        if (change->kind == Kind::Appended) {
            m_target.DeleteRow();
        } else {
            m_target.OnStartRowUpdate();
            WriteValues(*change);
        }
    }
    m_changes.clear();
}

}  // namespace Orvex::SQLEngine
