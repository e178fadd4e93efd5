// EncodingConverter: the bookkeeping shared by the buffer-to-buffer converters.
#pragma once

#include <cstdint>

#include "Support/IEncodingConverter.h"

namespace Orvex::Support {

class EncodingConverter : public IEncodingConverter {
public:
    ~EncodingConverter() override = default;

    int32_t SetSource(const void* source, int32_t byteLength) override;
    int32_t SetTarget(void* target, int32_t byteLength) override;
    bool Matches(EncodingType source, EncodingType target) const override;
    int32_t Convert(bool returnCount) override;
    bool HasPendingInput() const override;
    void Reset() override;

protected:
    EncodingConverter(EncodingType source, EncodingType target, bool terminate);

    // Fill the current target from the current source position; the terminated form keeps one
    // code unit of the target free and writes a zero code unit there.
    virtual void ConvertAvailable() = 0;
    virtual void ConvertTerminated() = 0;

    // Room left in the current target; throws "InvalidBuffPos" when the position passed its end.
    int64_t TargetRoom() const;
    int64_t SourceRemaining() const;
    // Writes one zero code unit at the target position without counting it.
    void WriteTerminator();

    EncodingType m_sourceEncoding;
    EncodingType m_targetEncoding;
    bool m_terminate;
    bool m_sourceExhausted = true;
    bool m_targetFull = false;
    bool m_pending = false;
    const char* m_sourceStart = nullptr;
    const char* m_sourcePosition = nullptr;
    int32_t m_sourceLength = 0;
    char* m_targetStart = nullptr;
    char* m_targetPosition = nullptr;
    int32_t m_targetLength = 0;
    int32_t m_written = 0;
    int32_t m_targetCodeUnitWidth;
    int32_t m_targetMaxBytesPerChar;
};

}  // namespace Orvex::Support
