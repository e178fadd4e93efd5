// ICUEncodingConverter: the buffer converter for a pair of different encodings, through UTF-16.
#pragma once

#include <unicode/ucnv.h>

#include "Support/EncodingConverter.h"

namespace Orvex::Support {

// Decodes up to one pivot of UTF-16 per ICU call and encodes it into the targets. A character that
// does not fit whole at the end of a target is held back and written first into the next target,
// so every target holds whole characters; that costs per-character work only in the last few
// bytes of each target.
class ICUEncodingConverter : public EncodingConverter {
public:
    // Throws "ICUCreateUConverterErr" when ICU cannot open either encoding.
    ICUEncodingConverter(EncodingType source, EncodingType target, bool terminate);
    ~ICUEncodingConverter() override;

    int32_t SetSource(const void* source, int32_t byteLength) override;
    void Reset() override;

    static constexpr int32_t kPivotCodeUnits = 65535;

protected:
    void ConvertAvailable() override;
    void ConvertTerminated() override;

private:
    enum class PumpResult { Complete, Overflowed };

    void FillPivot();
    PumpResult Pump(char* limit);
    void Fill(int64_t reserve);
    // Moves the bytes written since 'from' plus what ICU still holds of that character into the
    // held-back buffer, taking them out of the target.
    void HoldBack(char* from, bool flush);

    UConverter* m_sourceConverter = nullptr;
    UConverter* m_targetConverter = nullptr;
    UChar m_pivot[kPivotCodeUnits];
    UChar* m_pivotRead = m_pivot;
    UChar* m_pivotEnd = m_pivot;
    // ICU's widest character with its shift sequence takes 8 bytes; twice that is never reached.
    char m_heldBack[16];
    int32_t m_heldCount = 0;
};

}  // namespace Orvex::Support
