// DSIMetadataRestrictions: what a catalog call asks of the rows, by metadata column tag, for a data
// source that can narrow its own search. The metadata result still filters every row it serves.
#pragma once

#include <cstdint>
#include <map>

#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// Application text, unchanged: a source must pass it to its server as data (a protocol field or a
// quoted literal), never splice it into query text.
using DSIMetadataRestrictions = std::map<int32_t, Support::orvex_wstring>;

}  // namespace Orvex::DSI
