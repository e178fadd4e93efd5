#include "Driver/Core/SOHiveQueryContext.h"

namespace Orvex::SparkODBC {

const std::atomic<bool> SOHiveQueryContext::NEVER_CANCELLED{false};

SOHiveQueryContext::SOHiveQueryContext(const std::atomic<bool>* in_cancelFlag, bool in_noResult,
                                       SOResultBuffer* in_holder, const std::string* in_untranslated)
    : untranslated(in_untranslated ? new std::string(*in_untranslated) : nullptr),
      resultBuffer(in_holder),
      noResult(in_noResult),
      cancelFlag(in_cancelFlag ? in_cancelFlag : &NEVER_CANCELLED) {
    if (!resultBuffer) {
        ownResultBuffer.reset(new SOResultBuffer());
        resultBuffer = ownResultBuffer.get();
    }
}

SOHiveQueryContext::~SOHiveQueryContext() {
    // Retrievers read through the cursor and the columns' metadata, so they go first.
    retrievers.clear();
}

}  // namespace Orvex::SparkODBC
