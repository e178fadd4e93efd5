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
    m_statements.push_back(std::move(statement));
}

AEStatement* AEStatements::GetStatement(size_t index) const {
    if (index >= m_statements.size()) {
        ThrowSEInvalidArgument("AETree\\Statement\\AEStatements", 37);
    }
    return m_statements[index].get();
}

}  // namespace Orvex::SQLEngine
