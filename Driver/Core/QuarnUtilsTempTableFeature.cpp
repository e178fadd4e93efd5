// Alone in its file, and kept out of unity batches, so that a driver library built with the feature on
// can compile this file again with the definition and link its own object before the layer's archive:
// the archive's copy is then never pulled in.
#include "Driver/Core/QuarnUtils.h"

namespace Orvex::SparkODBC {

bool QuarnUtils::IsTempTableFeatureEnabled() {
#ifdef ORVEX_TEMP_TABLE_FEATURE
    return true;
#else
    return false;
#endif
}

}  // namespace Orvex::SparkODBC
