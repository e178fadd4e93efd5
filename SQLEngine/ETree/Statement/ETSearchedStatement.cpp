#include "SQLEngine/ETree/Statement/ETSearchedStatement.h"

#include <utility>
#include <vector>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETStatementUndo.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETSearchedStatementUnit = "ETree\\Statement\\ETSearchedStatement";
}  // namespace

void ETSearchedStatement::SetSearch(Support::AutoPtr<ETBooleanExpr> condition,
                                    const SECancelFlag* cancelFlag) {
    if (!condition) {
        ThrowSEInvalidArgument(kETSearchedStatementUnit, __LINE__);
    }
    m_condition = std::move(condition);
    m_cancelFlag = cancelFlag;
}

void ETSearchedStatement::CheckCanceled() const {
    if (m_cancelFlag != nullptr) {
        CheckOperationCanceled(*m_cancelFlag);
    }
}

void ETSearchedStatement::RunSearch(ETTable& target, const std::function<void(ETStatementUndo&)>& onRow,
                                    bool judgeAllFirst, const std::function<void()>& openOthers,
                                    const std::function<void()>& closeOthers,
                                    const std::function<void()>& onJudged) {
    m_rowCount = 0;
    RunThenClose(
        [&] {
            target.Open(0);
            if (openOthers) {
                openOthers();
            }
            m_condition->Open();
            ETStatementUndo::RunAtomically(target, [&](ETStatementUndo& undo) {
                ETMoveRequest next{2, 1};
                const uint16_t markSize = judgeAllFirst ? target.GetBookmarkSize() : 0;
                std::vector<unsigned char> marks;
                while (true) {
                    CheckCanceled();
                    if (!target.Move(next)) {
                        break;
                    }
                    if (m_condition->Evaluate() != ET_TRUE) {
                        continue;
                    }
                    if (markSize == 0) {
                        onRow(undo);
                        ++m_rowCount;
                        continue;
                    }
                    marks.resize(marks.size() + markSize);
                    target.GetBookmark(marks.data() + marks.size() - markSize);
                    if (onJudged) {
                        onJudged();
                    }
                }
                for (size_t at = 0; at < marks.size(); at += markSize) {
                    CheckCanceled();
                    if (!target.GotoBookmark(marks.data() + at)) {
                        ThrowSELogicError(kETSearchedStatementUnit, __LINE__);
                    }
                    onRow(undo);
                    ++m_rowCount;
                }
            });
        },
        [&] {
            target.Close();
            if (closeOthers) {
                closeOthers();
            }
            m_condition->Close();
        });
}

}  // namespace Orvex::SQLEngine
