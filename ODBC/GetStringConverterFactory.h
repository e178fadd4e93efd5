// GetStringConverterFactory: the factory of buffer-to-buffer encoding converters the ODBC layer uses.
#pragma once

#include "Support/IStringConverterFactory.h"

namespace Orvex::ODBC {

// The Platform's factory, which pools ICU converters; before a Platform exists (tools, tests) a
// factory of the same kind without pools.
Support::IStringConverterFactory& GetStringConverterFactory();

}  // namespace Orvex::ODBC
