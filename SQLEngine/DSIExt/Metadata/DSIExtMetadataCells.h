// DSIExtMetadataCells: the cell writes, argument reads and refusals that every catalog source of the
// data-engine adapter shares.
#pragma once

#include <cstdint>

#include "DSI/DSIMetadataRestrictions.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtMetadataCells {
public:
    // Catalog sources read forward only: any direction but FETCH_NEXT throws DSIException
    // "ResultSetTraverseDirNotSupported" with the direction.
    static void CheckDirection(uint32_t direction);
    // BadColumnException "InvalidColumnNum" with the tag: the source has no such column.
    [[noreturn]] static void ThrowBadColumn(int32_t tag);
    // The restriction's value, NULL when the catalog call gave none.
    static Support::orvex_wstring GetRestriction(const DSI::DSIMetadataRestrictions& restrictions,
                                                 int32_t tag);

    // True when more of the text remains past maxSize bytes.
    static bool WriteText(const Support::orvex_wstring& text, Support::SqlData* io_data, int64_t offset,
                          int64_t maxSize);
    static bool WriteInt16(int16_t value, Support::SqlData* io_data);
    static bool WriteInt32(int32_t value, Support::SqlData* io_data);
    static bool WriteNull(Support::SqlData* io_data);
};

}  // namespace Orvex::SQLEngine
