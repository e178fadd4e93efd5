#include "SQLEngine/AETree/Statement/AEStatements.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace Orvex::SQLEngine {

AEStatements::AEStatements() = default;

AEStatements::~AEStatements() = default;

void AEStatements::AddStatement(Support::AutoPtr<AEStatement> statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument("AETree\\Statement\\AEStatements", __LINE__);
    }
    if (m_first == nullptr) {
        m_first = std::move(statement);
        return;
    }
    m_more.push_back(std::move(statement));
}

AEStatement* AEStatements::GetStatement(size_t index) const {
    if (index >= GetCount()) {
        ThrowSEInvalidArgument("AETree\\Statement\\AEStatements", 37);
    }
    return index == 0 ? m_first.get() : m_more[index - 1].get();
}

}  // namespace Orvex::SQLEngine
