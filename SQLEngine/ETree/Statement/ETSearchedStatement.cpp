#include "SQLEngine/ETree/Statement/ETSearchedStatement.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Relational/ETTable.h"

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

void ETSearchedStatement::RunSearch(ETTable& target, const std::function<void()>& onRow,
                                    const std::function<void()>& openOthers,
                                    const std::function<void()>& closeOthers) {
    m_rowCount = 0;
    RunThenClose(
        [&] {
            target.Open(0);
            if (openOthers) {
                openOthers();
            }
            m_condition->Open();
            ETMoveRequest next{2, 1};
            while (true) {
                if (m_cancelFlag != nullptr) {
                    CheckOperationCanceled(*m_cancelFlag);
                }
                if (!target.Move(next)) {
                    return;
                }
                if (m_condition->Evaluate() == ET_TRUE) {
                    onRow();
                    ++m_rowCount;
                }
            }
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
