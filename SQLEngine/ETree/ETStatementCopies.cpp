#include "SQLEngine/ETree/ETStatementCopies.h"

#include <utility>

#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace Orvex::SQLEngine {

void ETStatementCopies::BeginExecution() {
    if (m_lastSucceeded) {
        m_kept = std::move(m_current);
    }
    m_current.clear();
    m_lastSucceeded = false;
}

void ETStatementCopies::EndSucceededExecution() {
    m_kept.clear();
    m_lastSucceeded = true;
}

AEStatement* ETStatementCopies::Add(Support::AutoPtr<AEStatement> copy) {
    m_current.push_back(std::move(copy));
    return m_current.back().get();
}

void ETStatementCopies::KeepLastOnly() {
    m_current.erase(m_current.begin(), m_current.end() - 1);
}

}  // namespace Orvex::SQLEngine
