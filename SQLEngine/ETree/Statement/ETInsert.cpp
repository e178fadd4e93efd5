#include "SQLEngine/ETree/Statement/ETInsert.h"

#include <utility>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETColumnWriter.h"
#include "SQLEngine/ETree/Statement/ETStatementUndo.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETInsertUnit = "ETree\\Statement\\ETInsert";
}  // namespace

ETInsert::ETInsert(Support::AutoPtr<ETTable> target, Support::AutoPtr<DSI::IColumns> targetColumns,
                   Support::AutoPtr<ETValueList> insertColumns, Support::AutoPtr<ETRelationalExpr> source,
                   const SECancelFlag* cancelFlag)
    : ETInsertBase(std::move(target), std::move(source)),
      m_insertColumns(std::move(insertColumns)),
      m_targetColumns(std::move(targetColumns)),
      m_cancelFlag(cancelFlag) {
    if (!m_insertColumns || !m_targetColumns) {
        ThrowSEInvalidArgument(kETInsertUnit, __LINE__);
    }
    const uint16_t targetCount = GetLeftOperand()->GetColumnCount();
    m_writers.resize(targetCount);
    const size_t listed = m_insertColumns->GetCount();
    const uint16_t sourceCount = GetRightOperand()->GetColumnCount();
    for (uint16_t i = 0; i < sourceCount; ++i) {
        uint16_t column = i;
        if (listed != 0) {
            ETColumnRef* reference = i < listed ? m_insertColumns->GetEntry(i)->GetAsColumnRef() : nullptr;
            if (reference == nullptr) {
                ThrowSEInvalidArgument(kETInsertUnit, __LINE__);
            }
            column = reference->GetColumnNumber();
        }
        if (column >= targetCount || column >= m_targetColumns->GetColumnCount()) {
            ThrowSEInvalidArgument(kETInsertUnit, __LINE__);
        }
        Support::SqlTypeMetadata* type = m_targetColumns->GetColumn(column)->GetMetadata();
        m_writers[column].reset(new ColumnWriter{ETDataRequest(type, false), i});
        m_writers[column]->request.SetMaxSize(GetColumnWritePieceSize(type));
    }
}

ETInsert::~ETInsert() = default;

void ETInsert::Accept(ETNodeVisitor& visitor) {
    visitor.VisitInsert(this);
}

ETNode* ETInsert::GetChild(uint64_t index) {
    if (index == 0) {
        return GetLeftOperand();
    }
    if (index == 1) {
        return GetRightOperand();
    }
    if (index == 2) {
        return m_insertColumns.get();
    }
    ThrowSEInvalidArgument(kETInsertUnit, __LINE__);
}

Support::orvex_wstring ETInsert::GetLogString() const {
    return u"ETInsert";
}

void ETInsert::Execute() {
    ETTable* target = GetLeftOperand();
    ETRelationalExpr* source = GetRightOperand();
    m_rowCount = 0;
    RunThenClose(
        [&] {
            m_insertColumns->Open();
            target->Open(0);
            source->Open(0);
            ETStatementUndo::RunAtomically(*target, [&](ETStatementUndo& undo) {
                ETMoveRequest next{2, 1};
                while (true) {
                    if (m_cancelFlag != nullptr) {
                        CheckOperationCanceled(*m_cancelFlag);
                    }
                    if (!source->Move(next)) {
                        break;
                    }
                    AppendWholeRow(*target, [&] { WriteRowValues(*target, *source); });
                    undo.RememberAppended();
                    ++m_rowCount;
                }
            });
        },
        [&] {
            m_insertColumns->Close();
            target->Close();
            source->Close();
        });
}

void ETInsert::WriteRowValues(ETTable& target, ETRelationalExpr& source) {
    for (size_t column = 0; column < m_writers.size(); ++column) {
        ColumnWriter* writer = m_writers[column].get();
        const uint16_t targetColumn = static_cast<uint16_t>(column);
        if (writer == nullptr) {
            // A column the statement gives no value takes its default; the source decides what fits.
            target.WriteData(targetColumn, nullptr, 0, true);
            continue;
        }
        WriteColumnValue(
            target, targetColumn, writer->request,
            [&](ETDataRequest& request) { return source.RetrieveData(writer->sourceColumn, request); }, -1,
            writer->sourceColumn + 1);
    }
}

}  // namespace Orvex::SQLEngine
