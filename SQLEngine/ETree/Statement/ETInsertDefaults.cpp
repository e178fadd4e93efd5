#include "SQLEngine/ETree/Statement/ETInsertDefaults.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETColumnWriter.h"

namespace Orvex::SQLEngine {

ETInsertDefaults::ETInsertDefaults(Support::AutoPtr<ETTable> target)
    : ETInsertDefaultsBase(std::move(target)) {}

void ETInsertDefaults::Accept(ETNodeVisitor& visitor) {
    visitor.VisitInsertDefaults(this);
}

Support::orvex_wstring ETInsertDefaults::GetLogString() const {
    return u"ETInsertDefaults";
}

void ETInsertDefaults::Execute() {
    ETTable* target = GetOperand();
    target->Open(0);
    m_rowCount = 0;
    RunThenClose(
        [&] {
            AppendWholeRow(*target, [target] {
                const uint16_t count = target->GetColumnCount();
                for (uint16_t column = 0; column < count; ++column) {
                    if (target->WriteData(column, nullptr, 0, true)) {
                        ThrowColumnValueTruncated(-1, column + 1);
                    }
                }
            });
            m_rowCount = 1;
        },
        [&] { target->Close(); });
}

}  // namespace Orvex::SQLEngine
