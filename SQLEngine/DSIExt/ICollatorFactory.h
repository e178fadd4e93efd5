// ICollatorFactory: makes the collator of a column's collation settings, and maps collation names
// to collation ids.
#pragma once

#include <cstdint>

#include "DSI/DSICollation.h"
#include "SQLEngine/DSIExt/ICollator.h"
#include "Support/EncodingType.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class ICollatorFactory {
public:
    virtual ~ICollatorFactory() = default;

    virtual int32_t GetCollationId(const DSI::DSICollation& collation) = 0;
    virtual int32_t GetCollationIdForName(const Support::orvex_wstring& collationName) = 0;

    // The collator for values of the encoding, owned by the returned holder.
    virtual Support::SharedPtr<ICollator> CreateCollator(const DSI::DSICollation& collation,
                                                         Support::EncodingType encoding) = 0;
};

}  // namespace Orvex::SQLEngine
