// DSIExtCollatorFactory: the engine's collators, with hooks through which a data source supplies its
// own collations before the engine's rules apply.
#pragma once

#include "SQLEngine/DSIExt/ICollatorFactory.h"

namespace Orvex::SQLEngine {

class DSIExtCollatorFactory : public ICollatorFactory {
public:
    // The custom answer when there is one, else 0 (binary).
    int32_t GetCollationId(const DSI::DSICollation& collation) override;

    // The custom answer when there is one; else "BINARY" in any case gives 0, and every other name
    // raises SESqlErrorException "InvalidCollationName" with the name.
    int32_t GetCollationIdForName(const Support::orvex_wstring& collationName) override;

    // The custom collator when there is one; else the binary collator for collation kind 0 and an
    // ICU collator of the collation's locale for any other kind.
    Support::SharedPtr<ICollator> CreateCollator(const DSI::DSICollation& collation,
                                                 Support::EncodingType encoding) override;

protected:
    // Hooks: an empty holder or -1 lets the engine's own rule answer.
    virtual Support::SharedPtr<ICollator> CreateCustomCollator(const DSI::DSICollation& collation,
                                                               Support::EncodingType encoding);
    virtual int32_t GetCustomCollationId(const DSI::DSICollation& collation);
    virtual int32_t GetCustomCollationIdForName(const Support::orvex_wstring& collationName);
};

}  // namespace Orvex::SQLEngine
