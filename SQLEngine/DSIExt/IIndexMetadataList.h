// IIndexMetadataList: the indexes known for a table or an algebra node, looked up by name or position.
#pragma once

#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class IIndexMetadata;

// Entries stay owned by the list.
class IIndexMetadataList {
public:
    virtual ~IIndexMetadataList() = default;

    // Null when no entry has that name.
    virtual IIndexMetadata* FindIndex(const Support::orvex_wstring& name) = 0;
    // Throws SEInvalidArgumentException for a position not below the count.
    virtual IIndexMetadata* GetIndex(uint64_t position) = 0;
    virtual uint64_t GetIndexCount() = 0;
};

}  // namespace Orvex::SQLEngine
