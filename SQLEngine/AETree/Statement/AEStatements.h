// AEStatements: the owned list of prepared algebra-tree statements that travels from Prepare to the
// query executor.
#pragma once

#include <cstddef>
#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEStatement;

class AEStatements {
public:
    AEStatements();
    ~AEStatements();

    AEStatements(const AEStatements&) = delete;
    AEStatements& operator=(const AEStatements&) = delete;

    // Takes the statement; if it cannot be appended it is destroyed with the failure.
    void AddStatement(Support::AutoPtr<AEStatement> statement);
    // Still owned by the list; an index not below the count throws "InvalidArgument".
    AEStatement* GetStatement(size_t index) const;
    size_t GetCount() const { return m_first == nullptr ? 0 : 1 + m_more.size(); }

private:
    // Prepare makes a list of one statement each time: the first is held here, without a list block.
    Support::AutoPtr<AEStatement> m_first;
    std::vector<Support::AutoPtr<AEStatement>> m_more;
};

}  // namespace Orvex::SQLEngine
