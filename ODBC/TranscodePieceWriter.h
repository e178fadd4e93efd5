// TranscodePieceWriter: character data converted from the value's encoding into the target's, piece by
// piece, never splitting a character.
#pragma once

#include <vector>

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
    void Terminate(uint8_t* buffer, int64_t room, int32_t written) const;

    Support::AutoPtr<Support::IEncodingConverter> m_converter;
    int64_t m_chunkSize;
    int64_t m_countLimit;
    uint32_t m_terminatorSize;
    bool m_hasInput = false;
    bool m_sourceMore = true;
    // Target bytes of the value written into the application's buffers so far.
    int64_t m_delivered = 0;
};

}  // namespace Orvex::ODBC
