// ICUEncodingConverter: the buffer converter for a pair of different encodings, through UTF-16.
#pragma once

#include <vector>

#include <unicode/ucnv.h>

#include "Support/EncodingConverter.h"

namespace Orvex::Support {

class ICUStringConverter;

// Decodes up to one pivot of UTF-16 per ICU call and encodes it into the targets. A character that
// does not fit whole at the end of a target is held back and written first into the next target,
// so every target holds whole characters; that costs per-character work only in the last few
// bytes of each target.
class ICUEncodingConverter : public EncodingConverter {
public:
    // Callers make one of these per value, so with pools given (the Platform's string converter,
    // which must outlive this object) the two ICU converters are borrowed from its pools instead of
    // being opened and closed each time. Throws "ICUCreateUConverterErr" when ICU cannot open
    // either encoding.
    ICUEncodingConverter(EncodingType source, EncodingType target, bool terminate,
                         ICUStringConverter* pools = nullptr);
    ~ICUEncodingConverter() override;

    ICUEncodingConverter(const ICUEncodingConverter&) = delete;
    ICUEncodingConverter& operator=(const ICUEncodingConverter&) = delete;

    int32_t SetSource(const void* source, int32_t byteLength) override;
    void Reset() override;

    // The pivot grows with the source up to this size; short values need only a short one.
    static constexpr int32_t kPivotCodeUnits = 65535;

protected:
    void ConvertAvailable() override;
    void ConvertTerminated() override;

private:
    enum class PumpResult { Complete, Overflowed };

    bool CanReadSourceInPlace(int32_t byteLength) const;
    bool DecodesStraightIntoTarget() const;
    void FillPivot();
    PumpResult Pump(char* limit);
    void Fill(int64_t reserve);
    // Moves the bytes written since 'from' plus what ICU still holds of that character into the
    // held-back buffer, taking them out of the target.
    void HoldBack(char* from, bool flush);

    ICUStringConverter* m_pools;
    UConverter* m_sourceConverter = nullptr;
    UConverter* m_targetConverter = nullptr;
    // ICU's bound per UTF-16 code unit, escape sequences included.
    int32_t m_targetBytesPerCodeUnit = 0;
    // Short values, the usual case, decode into the inline pivot; longer ones into a grown one.
    UChar m_shortPivot[256];
    std::vector<UChar> m_longPivot;
    UChar* m_pivot = m_shortPivot;
    size_t m_pivotCapacity = sizeof m_shortPivot / sizeof m_shortPivot[0];
    // Set once the ICU converters have seen input, so a fresh object skips needless resets.
    bool m_used = false;
    // Into the pivot, or straight into the source when it can serve as the pivot itself.
    const UChar* m_pivotRead = nullptr;
    const UChar* m_pivotEnd = nullptr;
    // ICU's widest character with its shift sequence takes 8 bytes; twice that is never reached.
    char m_heldBack[16];
    int32_t m_heldCount = 0;
};

}  // namespace Orvex::Support
