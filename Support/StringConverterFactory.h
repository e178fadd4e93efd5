// StringConverterFactory: picks the buffer converter for a pair of encodings.
#pragma once

#include "Support/IStringConverterFactory.h"

namespace Orvex::Support {

class ICUStringConverter;

class StringConverterFactory : public IStringConverterFactory {
public:
    // With pools (the Platform's string converter, which must outlive the factory and every
    // converter it makes), converters borrow their ICU converters instead of opening new ones.
    explicit StringConverterFactory(ICUStringConverter* pools = nullptr) : m_pools(pools) {}

    // Throws "EncodingNotRecog" for an encoding outside the table and "ICUCreateUConverterErr"
    // when ICU cannot open one that needs converting.
    AutoPtr<IEncodingConverter> CreateConverter(EncodingType source, EncodingType target,
                                                bool terminate) const override;

private:
    ICUStringConverter* m_pools;
};

}  // namespace Orvex::Support
