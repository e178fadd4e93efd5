#include "SQLEngine/ETree/Statement/ETSearchedDelete.h"

#include <utility>
#include <vector>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETSearchedDeleteUnit = "ETree\\Statement\\ETSearchedDelete";
}  // namespace

ETSearchedDelete::ETSearchedDelete(Support::AutoPtr<ETTable> target,
                                   Support::AutoPtr<ETBooleanExpr> condition)
    : ETSearchedDeleteBase(std::move(target)), m_condition(std::move(condition)) {
    if (!m_condition) {
        ThrowSEInvalidArgument(kETSearchedDeleteUnit, __LINE__);
    }
}

ETSearchedDelete::~ETSearchedDelete() = default;

void ETSearchedDelete::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSearchedDelete(this);
}

ETNode* ETSearchedDelete::GetChild(uint64_t index) {
    if (index == 0) {
        return GetOperand();
    }
    if (index == 1) {
        return m_condition.get();
    }
    ThrowSEInvalidArgument(kETSearchedDeleteUnit, __LINE__);
}

Support::orvex_wstring ETSearchedDelete::GetLogString() const {
    return u"ETSearchedDelete";
}

void ETSearchedDelete::Execute() {
    ETTable* target = GetOperand();
    m_rowCount = 0;
    RunThenClose(
        [&] {
            target->Open(0);
            m_condition->Open();
            ETMoveRequest next{2, 1};
            const uint16_t markSize = target->GetBookmarkSize();
            if (markSize == 0) {
                while (target->Move(next)) {
                    if (m_condition->Evaluate() == ET_TRUE) {
                        target->DeleteRow();
                        ++m_rowCount;
                    }
                }
                return;
            }
            // Every row is judged before any goes: a condition that reads the target itself (a
            // subquery over the same table) must see the table as the statement found it.
            std::vector<unsigned char> marks;
            while (target->Move(next)) {
                if (m_condition->Evaluate() == ET_TRUE) {
                    marks.resize(marks.size() + markSize);
                    target->GetBookmark(marks.data() + marks.size() - markSize);
                }
            }
            for (size_t at = 0; at < marks.size(); at += markSize) {
                if (!target->GotoBookmark(marks.data() + at)) {
                    ThrowSELogicError(kETSearchedDeleteUnit, __LINE__);
                }
                target->DeleteRow();
                ++m_rowCount;
            }
        },
        [&] {
            target->Close();
            m_condition->Close();
        });
}

}  // namespace Orvex::SQLEngine
