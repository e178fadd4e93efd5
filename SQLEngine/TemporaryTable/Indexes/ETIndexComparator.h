// ETIndexComparator: orders two index keys column by column, NULL before every value.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSICollation.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtCustomBehaviorProvider;
class ETIndexKey;
class ICellComparator;

class ETIndexComparator {
public:
    // One comparator per key column: the provider's cell comparator factory first, else by SQL type,
    // character columns with their trailing blanks given no weight. The collations are read for
    // character columns only. A missing provider or type, or vectors of different lengths, throw
    // SEInvalidArgumentException; a type without a comparator throws SESqlErrorException
    // "InvalidSqlDataType" before any key is compared.
    ETIndexComparator(const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                      const std::vector<const DSI::DSICollation*>& collations,
                      DSIExtCustomBehaviorProvider* provider);
    ~ETIndexComparator();

    ETIndexComparator(const ETIndexComparator&) = delete;
    ETIndexComparator& operator=(const ETIndexComparator&) = delete;

    // Only the sign carries meaning. Both keys have one segment per key column.
    int32_t Compare(const ETIndexKey& left, const ETIndexKey& right) const;

    uint16_t GetColumnCount() const { return static_cast<uint16_t>(m_comparators.size()); }

private:
    std::vector<ICellComparator*> m_comparators;
};

}  // namespace Orvex::SQLEngine
