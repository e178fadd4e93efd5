#include "Driver/SQLizer/SQLizerOptions.h"

#include "Driver/SQLizer/SQLizerScope.h"
#include "Driver/SQLizer/SQLizerScopeTracker.h"

namespace Orvex::SparkODBC {

SQLizerOptions::SQLizerOptions(SQLizerScopeTracker* tracker) : m_tracker(tracker) {}

bool SQLizerOptions::IsPresent(int32_t option) const {
    if (m_options.count(option) != 0) {
        return true;
    }
    const SQLizerScope* scope = m_tracker != nullptr ? m_tracker->GetCurrentScope() : nullptr;
    return scope != nullptr && scope->HasOption(option);
}

}  // namespace Orvex::SparkODBC
