// DSIExtUnicodeCollator: a locale collation through ICU's collation service.
#pragma once

#include <string>

#include <unicode/ucol.h>

#include "DSI/DSICollation.h"
#include "SQLEngine/DSIExt/ICollator.h"
#include "Support/EncodingType.h"
#include "Support/UnsafeSharedObjectT.h"

namespace Orvex::SQLEngine {

class DSIExtUnicodeCollator : public Support::UnsafeSharedObjectT<ICollator> {
public:
    // Opens the ICU collator of the collation's locale with the strength its sensitivity flags ask
    // for. SESqlErrorException "CannotCreateCollator" (the language) when ICU refuses the locale;
    // ICU's fallback warnings are accepted.
    DSIExtUnicodeCollator(const DSI::DSICollation& collation, Support::EncodingType encoding);
    ~DSIExtUnicodeCollator() override;

    DSIExtUnicodeCollator(const DSIExtUnicodeCollator&) = delete;
    DSIExtUnicodeCollator& operator=(const DSIExtUnicodeCollator&) = delete;

    // A length that is no whole number of code units has its trailing part ignored.
    int32_t Compare(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength) override;

    // The ICU locale text of a collation: language, then "_country" and "_variant" when not empty,
    // then "@collation=keyword" for keyword numbers 1 to 12.
    static std::string GetLocaleText(const DSI::DSICollation& collation);

private:
    void SetAttribute(UColAttribute attribute, UColAttributeValue value);
    int32_t CompareUtf16Le(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength);
    int32_t CompareConverted(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength);

    DSI::DSICollation m_collation;
    Support::EncodingType m_encoding;
    UCollator* m_collator = nullptr;
};

}  // namespace Orvex::SQLEngine
