#include "DriverSupport/DSSetupException.h"

#include <string>

namespace Orvex::DriverSupport {

DSSetupException::DSSetupException(int32_t code)
    : std::runtime_error("data source setup failed with code " + std::to_string(code)), m_code(code) {}

}  // namespace Orvex::DriverSupport
