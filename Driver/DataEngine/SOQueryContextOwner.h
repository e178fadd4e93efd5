// SOQueryContextOwner: keeps a table's own query context alive until after the result-set base that
// borrows it is destroyed: a base listed before that base is destroyed after it.
#pragma once

#include <utility>

#include "Driver/Core/SOHiveQueryContext.h"
#include "Support/AutoPtr.h"

namespace Orvex::SparkODBC {

class SOQueryContextOwner {
protected:
    explicit SOQueryContextOwner(Support::AutoPtr<SOHiveQueryContext> context)
        : m_ownContext(std::move(context)) {}
    ~SOQueryContextOwner() = default;

    SOHiveQueryContext& OwnContext() { return *m_ownContext; }
    // Takes the fresh context and hands back the one it replaces.
    Support::AutoPtr<SOHiveQueryContext> ReplaceOwnContext(Support::AutoPtr<SOHiveQueryContext> fresh) {
        std::swap(m_ownContext, fresh);
        return fresh;
    }

private:
    Support::AutoPtr<SOHiveQueryContext> m_ownContext;
};

}  // namespace Orvex::SparkODBC
