// ETIndexComparator: orders two index keys column by column, NULL before every value.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "DSI/DSICollation.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtCustomBehaviorProvider;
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

    // Only the sign carries meaning. Both keys have one segment per key column. A key of one INTEGER
    // column, the common join key, is compared here inline: a seek makes a comparison per step of a
    // binary search on every level.
    int32_t Compare(const ETIndexKey& left, const ETIndexKey& right) const {
        if (m_isSingleInteger) {
            const void* l = left.GetSegments()[0].m_data;
            const void* r = right.GetSegments()[0].m_data;
            if (l != nullptr && r != nullptr) {
                int32_t a;
                int32_t b;
                std::memcpy(&a, l, sizeof(a));
                std::memcpy(&b, r, sizeof(b));
                return static_cast<int32_t>(b < a) - static_cast<int32_t>(a < b);
            }
        }
        return CompareColumns(left, right);
    }

    // The value of a non-NULL key of one signed INTEGER column, so that a search comparing it with
    // many keys reads it once; false for any other key.
    bool GetSingleInteger(const ETIndexKey& key, int32_t& out_value) const {
        const void* data = m_isSingleInteger ? key.GetSegments()[0].m_data : nullptr;
        if (data == nullptr) {
            return false;
        }
        std::memcpy(&out_value, data, sizeof(out_value));
        return true;
    }

    uint16_t GetColumnCount() const { return static_cast<uint16_t>(m_comparators.size()); }

private:
    // How a column is compared: integers the engine itself would compare are compared in place,
    // which spares a call per column on every level of every seek; everything else goes through its
    // cell comparator.
    enum ColumnKind : uint8_t {
        COLUMN_BY_COMPARATOR,
        COLUMN_INT16,
        COLUMN_UINT16,
        COLUMN_INT32,
        COLUMN_UINT32,
        COLUMN_INT64,
        COLUMN_UINT64,
    };

    static ColumnKind KindOf(const Support::SqlTypeMetadata& type);
    int32_t CompareColumns(const ETIndexKey& left, const ETIndexKey& right) const;

    std::vector<ICellComparator*> m_comparators;
    std::vector<ColumnKind> m_kinds;
    // One signed INTEGER column compared in place.
    bool m_isSingleInteger = false;
};

}  // namespace Orvex::SQLEngine
