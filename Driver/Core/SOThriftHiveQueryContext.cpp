#include "Driver/Core/SOThriftHiveQueryContext.h"

#include "Driver/Core/SOConnectionSettings.h"

namespace Orvex::SparkODBC {

SOThriftHiveQueryContext::SOThriftHiveQueryContext(const std::string& in_statement,
                                                   const std::atomic<bool>* cancelFlag, bool noResult,
                                                   SOResultBuffer* holder, const std::string* untranslated,
                                                   Support::AutoPtr<SOHS1BackendCxn>* connection,
                                                   const SOConnectionSettings& in_settings)
    : SOHiveQueryContext(cancelFlag, noResult, holder, untranslated),
      statement(in_statement),
      connectionSlot(connection),
      settings(in_settings) {}

SOThriftHiveQueryContext::~SOThriftHiveQueryContext() {
    // Servers up to 0.7 do not know the call.
    const bool knowsClean = settings.m_hiveMajorVersion != 0 || settings.m_hiveMinorVersion > 7;
    if (executed && connectionSlot && *connectionSlot && (*connectionSlot)->GetCxn() &&
        !settings.m_disableHS1QueryCleanup && knowsClean) {
        try {
            (*connectionSlot)->GetCxn()->clean();
        } catch (...) {
        }
    }
}

}  // namespace Orvex::SparkODBC
