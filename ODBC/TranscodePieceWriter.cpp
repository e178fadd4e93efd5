#include "ODBC/TranscodePieceWriter.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>

#include "ODBC/AppBufferWriter.h"
#include "ODBC/GetStringConverterFactory.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/SqlValueSource.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

namespace {

constexpr int32_t kScratchSize = 1024;

int32_t ToInt32(int64_t value) {
    return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

// The bytes of the whole characters that start a chunk of a value, an incomplete one at its end left
// out: the converter takes every source it is given as complete, and a chunk of the source is cut by
// bytes.
int64_t WholeCharacterBytes(const uint8_t* bytes, int64_t length, Support::EncodingType encoding) {
    if (encoding == Support::ENC_UTF8) {
        int64_t lead = length;
        while (lead > 0 && length - lead < 4 && (bytes[lead - 1] & 0xC0) == 0x80) {
            --lead;
        }
        if (lead == 0) {
            return length;
        }
        const uint8_t first = bytes[lead - 1];
        const int64_t size = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        return lead - 1 + size > length ? lead - 1 : length;
    }
    const int64_t unit = Support::EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const int64_t units = length - length % unit;
    if (encoding == Support::ENC_UTF16_LE || encoding == Support::ENC_UTF16_BE) {
        const bool little = encoding == Support::ENC_UTF16_LE;
        const uint8_t high = units >= 2 ? bytes[units - (little ? 1 : 2)] : 0;
        return units >= 2 && (high & 0xFC) == 0xD8 ? units - 2 : units;
    }
    return units;
}

}  // namespace

TranscodePieceWriter::TranscodePieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType,
                                           bool totalLength, Support::EncodingType sourceEncoding,
                                           Support::EncodingType targetEncoding, int64_t chunkSize,
                                           int64_t countLimit)
    : PieceWriter(owner, source, cType, totalLength),
      m_converter(GetStringConverterFactory().CreateConverter(sourceEncoding, targetEncoding, true)),
      m_sourceEncoding(sourceEncoding),
      m_chunkSize(chunkSize),
      m_countLimit(countLimit),
      m_terminatorSize(static_cast<uint32_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(targetEncoding))) {
    m_needsReset = true;
}

TranscodePieceWriter::~TranscodePieceWriter() = default;

void TranscodePieceWriter::Reset() {
    m_converter->Reset();
    m_hasInput = false;
    m_sourceMore = true;
    m_delivered = 0;
    m_carryBegin = 0;
    m_carryEnd = 0;
}

bool TranscodePieceWriter::ReadNextChunk(SQLLEN* indicator) {
    Support::SqlData& piece = m_source.GetPiece(static_cast<int64_t>(m_consumed), m_chunkSize);
    if (TakeNullPiece(piece, indicator)) {
        return false;
    }
    m_sourceMore = m_source.HasDataAvailable();
    const int64_t taken = TakenOf(piece);
    m_consumed += static_cast<uint64_t>(taken);
    m_converter->SetSource(piece.GetBuffer(), static_cast<int32_t>(taken));
    m_hasInput = true;
    return true;
}

bool TranscodePieceWriter::WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t) {
    const int64_t room = Support::ConversionFrame::GetRoom(*m_target);
    if (room < static_cast<int64_t>(m_terminatorSize)) {
        if (m_consumed == 0 && !m_hasInput && TakeNullPiece(m_source.GetPiece(0, 0), indicator)) {
            return false;
        }
        m_moreData = true;
        if (indicator != nullptr) {
            AppBufferWriter::StoreLength(indicator, 0);
        }
        if (length != nullptr) {
            AppBufferWriter::StoreLength(
                length, m_totalLength ? static_cast<SQLLEN>(CountRemaining()) : CountUndelivered());
        }
        return true;
    }
    uint8_t* buffer = m_target->GetBuffer();
    if (indicator != nullptr) {
        AppBufferWriter::StoreLength(indicator, 0);
    }
    // Whole code units, as many as the buffer holds beside the terminator: an application takes a cut
    // piece to be exactly that long.
    const int64_t unit = m_terminatorSize;
    const int64_t space = std::min<int64_t>(room - unit, INT32_MAX - unit) / unit * unit;
    const int64_t written = Fill(buffer, space, indicator);
    if (written < 0) {
        return false;
    }
    std::memset(buffer + written, 0, m_terminatorSize);
    m_delivered += written;
    if (!HasMoreToConvert() && CarrySize() == 0) {
        m_moreData = false;
        m_hasInput = false;
        if (length != nullptr) {
            AppBufferWriter::StoreLength(length, static_cast<SQLLEN>(written));
        }
        return false;
    }
    m_moreData = true;
    if (length != nullptr) {
        SQLLEN reported = SQL_NO_TOTAL;
        if (m_totalLength) {
            reported = static_cast<SQLLEN>(written + CountRemaining());
        } else if (written == 0) {
            // Room for the terminator only: without the length the application could only call again
            // with the same buffer and get the same empty piece.
            reported = CountUndelivered();
        }
        AppBufferWriter::StoreLength(length, reported);
    }
    return true;
}

int64_t TranscodePieceWriter::Fill(uint8_t* buffer, int64_t space, SQLLEN* indicator) {
    int64_t written = TakeCarry(buffer, space);
    if (CarrySize() != 0 || !HasMoreToConvert()) {
        return written;
    }
    // The terminated converter keeps one code unit of its target for a terminator.
    m_converter->SetTarget(buffer + written, ToInt32(space - written + m_terminatorSize));
    const int64_t converted = ConvertIntoTarget(indicator);
    if (converted < 0) {
        return -1;
    }
    written += converted;
    if (written < space && HasMoreToConvert()) {
        written += SplitNextCharacter(buffer + written, space - written);
    }
    return written;
}

int64_t TranscodePieceWriter::ConvertIntoTarget(SQLLEN* indicator) {
    int32_t written = m_hasInput ? m_converter->Convert(false) : -1;
    while (written == -1) {
        if (!m_sourceMore) {
            m_hasInput = false;
            return m_converter->Convert(true);
        }
        if (!ReadNextChunk(indicator)) {
            return -1;
        }
        written = m_converter->Convert(false);
    }
    if (written < 0) {
        throw ODBCInternalException("InvalidConvResult");
    }
    return written;
}

int64_t TranscodePieceWriter::SplitNextCharacter(uint8_t* buffer, int64_t space) {
    uint8_t converted[kCarrySize];
    m_converter->SetTarget(converted, static_cast<int32_t>(kCarrySize));
    const int64_t produced = ConvertIntoTarget(nullptr);
    if (produced < 0) {
        throw ODBCInternalException("InvalidSrcData");
    }
    const int64_t taken = std::min(produced, space);
    std::memcpy(buffer, converted, static_cast<size_t>(taken));
    std::memcpy(m_carry.data(), converted + taken, static_cast<size_t>(produced - taken));
    m_carryBegin = 0;
    m_carryEnd = produced - taken;
    return taken;
}

int64_t TranscodePieceWriter::TakenOf(Support::SqlData& piece) const {
    const auto length = static_cast<int64_t>(piece.GetLength());
    if (!m_sourceMore) {
        return length;
    }
    // The character a chunk cuts is read again, whole, at the start of the next one; a chunk too short
    // for one character goes as it is, so that reading moves on.
    const int64_t whole =
        WholeCharacterBytes(static_cast<const uint8_t*>(piece.GetBuffer()), length, m_sourceEncoding);
    return whole > 0 ? whole : length;
}

int64_t TranscodePieceWriter::TakeCarry(uint8_t* buffer, int64_t space) {
    const int64_t taken = std::min(CarrySize(), space);
    std::memcpy(buffer, m_carry.data() + m_carryBegin, static_cast<size_t>(taken));
    m_carryBegin += taken;
    return taken;
}

SQLLEN TranscodePieceWriter::CountUndelivered() {
    const int64_t delivered = m_delivered;
    Reset();
    m_consumed = 0;
    bool complete = false;
    const int64_t total = CountRemaining(&complete);
    Reset();
    m_consumed = 0;
    SkipDelivered(delivered);
    m_delivered = delivered;
    return complete ? static_cast<SQLLEN>(total - delivered) : SQL_NO_TOTAL;
}

void TranscodePieceWriter::SkipDelivered(int64_t bytes) {
    uint8_t scratch[kScratchSize];
    while (bytes > 0) {
        // Delivered pieces are whole code units, and so is the scratch's room.
        const int64_t produced =
            Fill(scratch, std::min<int64_t>(bytes, kScratchSize - m_terminatorSize), nullptr);
        if (produced <= 0) {
            throw ODBCInternalException("InvalidSrcData");
        }
        bytes -= produced;
    }
}

// Used only where lengths are reported in full, which is where a value is written in one piece: the
// count may use up the converter's pending input.
int64_t TranscodePieceWriter::CountRemaining(bool* out_complete) {
    uint8_t scratch[kScratchSize];
    int64_t total = CarrySize();
    int64_t readForCount = 0;
    for (;;) {
        while (m_hasInput && m_converter->HasPendingInput()) {
            m_converter->SetTarget(scratch, kScratchSize);
            const int32_t produced = m_converter->Convert(true);
            if (produced <= 0) {
                // Only part of a character is left: it needs more input.
                break;
            }
            total += produced;
        }
        if (!m_sourceMore || readForCount >= m_countLimit) {
            if (out_complete != nullptr) {
                *out_complete = !m_sourceMore && !(m_hasInput && m_converter->HasPendingInput());
            }
            return total;
        }
        Support::SqlData& piece =
            m_source.GetPiece(static_cast<int64_t>(m_consumed) + readForCount, m_chunkSize);
        if (piece.IsNull()) {
            throw ODBCInternalException("InvalidSrcData");
        }
        m_sourceMore = m_source.HasDataAvailable();
        const int64_t taken = TakenOf(piece);
        readForCount += taken;
        m_converter->SetSource(piece.GetBuffer(), static_cast<int32_t>(taken));
        m_hasInput = true;
        if (piece.GetLength() == 0 && m_sourceMore) {
            return total;
        }
    }
}

}  // namespace Orvex::ODBC
