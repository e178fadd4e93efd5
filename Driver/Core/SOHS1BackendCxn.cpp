#include "Driver/Core/SOHS1BackendCxn.h"

#include "Driver/Core/SOHiveCxnPool.h"

namespace Orvex::SparkODBC {

SOHS1BackendCxn::~SOHS1BackendCxn() {
    if (m_cxn != nullptr) {
        m_pool->ReleaseBackendCxn(TakeCxn());
    }
}

}  // namespace Orvex::SparkODBC
