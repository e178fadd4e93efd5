// StartupTrace: the process-wide switch and writer of the start-up trace on standard error.
#pragma once

#include <string>

namespace Orvex::Support {

void SetTraceToStdErr(bool on);

bool IsTraceToStdErr();

// Writes the text unchanged, then a line feed, and flushes; does nothing while the switch is off.
void TraceToStdErr(const std::string& text);

}  // namespace Orvex::Support
