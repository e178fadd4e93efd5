// ETKeySet: the key columns of a temporary table, most significant first, each with its cell
// comparator, direction and NULL placement.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/TemporaryTable/ETKeyColumnInfo.h"

namespace Orvex::SQLEngine {

class DSIExtCustomBehaviorProvider;
class DSIExtDataEngineContext;
class ICellComparator;

// The ODBC NULL collation values, which say where NULLs sort.
enum ETNullCollation : uint32_t {
    NULL_COLLATION_HIGH = 0,
    NULL_COLLATION_LOW = 1,
    NULL_COLLATION_START = 2,
    NULL_COLLATION_END = 4,
};

// Where the connection sorts NULLs (connection property 89), 0 when it does not say.
uint32_t GetNullCollation(DSIExtDataEngineContext& context);

class ETKeySet {
public:
    struct Entry {
        uint64_t m_columnOffset;
        ICellComparator* m_comparator;
        // The cell holds a 32-bit length before the bytes.
        bool m_isVariableLength;
        bool m_ownsComparator;
        bool m_isAscending;
        bool m_isNullFirst;
    };

    // Comparators come from the provider's cell comparator factory first (the provider may be null),
    // else by SQL type. Throws SEInvalidArgumentException for no columns, a missing type or a NULL
    // collation other than 0, 1, 2 and 4, and SESqlErrorException InvalidSqlDataType for a type
    // that has no comparator.
    ETKeySet(const std::vector<ETKeyColumnInfo>& columns, DSIExtCustomBehaviorProvider* provider,
             uint32_t nullCollation);
    // One variable-length, ascending column with NULLs first, over a comparator the caller keeps.
    ETKeySet(ICellComparator* comparator, uint64_t columnOffset);
    ~ETKeySet();

    ETKeySet(const ETKeySet&) = delete;
    ETKeySet& operator=(const ETKeySet&) = delete;

    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

}  // namespace Orvex::SQLEngine
