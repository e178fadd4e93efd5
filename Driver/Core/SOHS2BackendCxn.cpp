#include "Driver/Core/SOHS2BackendCxn.h"

#include "Driver/Core/SOHiveCxnPool.h"

namespace Orvex::SparkODBC {

SOHS2BackendCxn::~SOHS2BackendCxn() {
    if (m_cxn != nullptr) {
        m_pool->ReleaseBackendCxn(TakeCxn());
    }
}

}  // namespace Orvex::SparkODBC
