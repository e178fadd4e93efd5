// IStringConverterFactory: makes buffer-to-buffer converters for pairs of encodings.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/IEncodingConverter.h"

namespace Orvex::Support {

class IStringConverterFactory {
public:
    virtual ~IStringConverterFactory() = default;

    // With terminate set, each target ends with a zero code unit of the target encoding.
    virtual AutoPtr<IEncodingConverter> CreateConverter(EncodingType source, EncodingType target,
                                                        bool terminate) const = 0;
};

}  // namespace Orvex::Support
