// DiagHeader: the header fields of a handle's diagnostics that SQLGetDiagField reports.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::ODBC {

// Nothing in the driver sets these yet: they answer their reset values.
struct DiagHeader {
    int64_t rowCount = 0;
    int64_t cursorRowCount = 0;
    std::string dynamicFunction;
    int32_t dynamicFunctionCode = 0;
};

}  // namespace Orvex::ODBC
