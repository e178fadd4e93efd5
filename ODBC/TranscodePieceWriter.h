// TranscodePieceWriter: character data converted from the value's encoding into the target's, piece by
// piece. Each piece fills the buffer but its terminator, as applications count it; a character that does
// not fit whole is split where the buffer ends and the next piece starts with its rest.
#pragma once

#include <array>

#include "ODBC/PieceWriter.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/IEncodingConverter.h"

namespace Orvex::ODBC {

class TranscodePieceWriter : public PieceWriter {
public:
    // chunkSize: source bytes read per step; countLimit: source bytes read at most to count the rest of
    // a cut value.
    TranscodePieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType, bool totalLength,
                         Support::EncodingType sourceEncoding, Support::EncodingType targetEncoding,
                         int64_t chunkSize, int64_t countLimit);
    ~TranscodePieceWriter() override;

    bool WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t row) override;
    void Reset() override;

private:
    // Bytes the rest of the value would take in the target encoding, as far as the count limit reaches
    // (out_complete, when given, says whether the count reached the value's end).
    int64_t CountRemaining(bool* out_complete = nullptr);
    // For a piece that took no character: the bytes still to deliver, or SQL_NO_TOTAL past the count
    // limit. Counts the value again from its start and then converts up to where the application is,
    // so later pieces go on as before; an application meets this once before it grows its buffer.
    SQLLEN CountUndelivered();
    // Converts and drops the value's first bytes (in the target encoding).
    void SkipDelivered(int64_t bytes);
    // False when the chunk was a NULL value (the NULL indicator is then written).
    bool ReadNextChunk(SQLLEN* indicator);
    // The bytes of a chunk the converter takes: the whole characters, while more of the value follows.
    int64_t TakenOf(Support::SqlData& piece) const;
    // Writes the value's next bytes in the target encoding, space of them unless the value ends first;
    // -1 for a NULL value.
    int64_t Fill(uint8_t* buffer, int64_t space, SQLLEN* indicator);
    // Converts into the converter's target until it is full or the value ends: the bytes written, -1
    // for a NULL value.
    int64_t ConvertIntoTarget(SQLLEN* indicator);
    // The first space bytes of the characters that come next; the rest of them waits in the carry.
    int64_t SplitNextCharacter(uint8_t* buffer, int64_t space);
    int64_t TakeCarry(uint8_t* buffer, int64_t space);
    int64_t CarrySize() const { return m_carryEnd - m_carryBegin; }
    bool HasMoreToConvert() const { return m_sourceMore || (m_hasInput && m_converter->HasPendingInput()); }

    // Room for a few characters of any encoding and a terminator.
    static constexpr int64_t kCarrySize = 16;

    Support::AutoPtr<Support::IEncodingConverter> m_converter;
    Support::EncodingType m_sourceEncoding;
    int64_t m_chunkSize;
    int64_t m_countLimit;
    uint32_t m_terminatorSize;
    bool m_hasInput = false;
    bool m_sourceMore = true;
    // Target bytes of the value written into the application's buffers so far.
    int64_t m_delivered = 0;
    // Converted bytes of a split character not delivered yet.
    std::array<uint8_t, kCarrySize> m_carry{};
    int64_t m_carryBegin = 0;
    int64_t m_carryEnd = 0;
};

}  // namespace Orvex::ODBC
