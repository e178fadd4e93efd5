// StringConverterFactory: picks the buffer converter for a pair of encodings; has no state.
#pragma once

#include "Support/IStringConverterFactory.h"

namespace Orvex::Support {

class StringConverterFactory : public IStringConverterFactory {
public:
    // Throws "EncodingNotRecog" for an encoding outside the table and "ICUCreateUConverterErr"
    // when ICU cannot open one that needs converting.
    AutoPtr<IEncodingConverter> CreateConverter(EncodingType source, EncodingType target,
                                                bool terminate) const override;
};

}  // namespace Orvex::Support
