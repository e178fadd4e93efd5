// IIndexMetadata: the description of one index a data source offers on a table.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class IIndexMetadata {
public:
    virtual ~IIndexMetadata() = default;

    // The key columns in key order; owned by the description.
    virtual const DSIExtIndexColumnList& GetIndexColumns() = 0;
    virtual const Support::orvex_wstring& GetName() = 0;
    // As the statistics catalog function reports it (SQL_INDEX_CLUSTERED, _HASHED or _OTHER).
    virtual int16_t GetType() = 0;
    virtual bool IsPrimaryKey() = 0;
    virtual bool IsUnique() = 0;
    // Whether a seek may take a condition of the type on the key column at the position (from 0).
    virtual bool IsColumnConditionSupported(DSIExtColumnConditionType type, uint16_t keyPosition) = 0;
    // Whether a seek may give equality values for fewer columns than the key has.
    virtual bool SupportsPartialKeySeek() = 0;
};

}  // namespace Orvex::SQLEngine
