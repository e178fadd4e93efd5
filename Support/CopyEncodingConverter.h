// CopyEncodingConverter: the buffer converter for a pair that needs no conversion; copies bytes.
#pragma once

#include "Support/EncodingConverter.h"

namespace Orvex::Support {

// A target that cannot take the rest of the source ends before the character that does not fit
// whole, in the Unicode encodings and in every encoding whose characters are single code units.
class CopyEncodingConverter : public EncodingConverter {
public:
    CopyEncodingConverter(EncodingType encoding, bool terminate);

protected:
    void ConvertAvailable() override;
    void ConvertTerminated() override;

private:
    void Copy(int64_t room);
    // The longest prefix of at most room bytes from the source position that ends between characters.
    int64_t CharacterBoundary(int64_t room) const;
};

}  // namespace Orvex::Support
