// DSSetupException: a failure of the data source configuration, told by its code.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace Orvex::DriverSupport {

class DSSetupException : public std::runtime_error {
public:
    // The data source name is not valid.
    static constexpr int32_t INVALID_DSN = 1;
    // The installer refused a name or a write to the data source's section.
    static constexpr int32_t REQUEST_FAILED = 4;
    // A value of the driver-wide settings could not be written.
    static constexpr int32_t DRIVER_KEY_WRITE_FAILED = 6;

    explicit DSSetupException(int32_t code);

    int32_t GetCode() const { return m_code; }

private:
    int32_t m_code;
};

}  // namespace Orvex::DriverSupport
