// CopyEncodingConverter: the buffer converter for a pair that needs no conversion; copies bytes.
#pragma once

#include <unicode/ucnv.h>

#include "Support/EncodingConverter.h"

namespace Orvex::Support {

// A target that cannot take the rest of the source ends before the character that does not fit
// whole: the Unicode encodings are cut by their own rules, other multi-byte encodings with ICU's help.
class CopyEncodingConverter : public EncodingConverter {
public:
    CopyEncodingConverter(EncodingType encoding, bool terminate);
    ~CopyEncodingConverter() override;

    CopyEncodingConverter(const CopyEncodingConverter&) = delete;
    CopyEncodingConverter& operator=(const CopyEncodingConverter&) = delete;

protected:
    void ConvertAvailable() override;
    void ConvertTerminated() override;

private:
    void Copy(int64_t room);
    // The longest prefix of at most room bytes from the source position that ends between characters.
    int64_t CharacterBoundary(int64_t room);
    // For multi-byte code pages: decodes from the start of the source (so that shift states are
    // right) up to the cut and backs off by the bytes ICU keeps of an unfinished character.
    int64_t CodePageBoundary(int64_t cut);

    // Opened on the first cut in a multi-byte code page; null when ICU cannot open the encoding.
    UConverter* m_boundaryFinder = nullptr;
    bool m_boundaryFinderTried = false;
};

}  // namespace Orvex::Support
