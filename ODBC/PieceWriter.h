// PieceWriter: cuts a character or binary value into pieces that fit a target buffer and reports each
// piece's length, SQL_NO_TOTAL and whether data remains.
#pragma once

#include <cstdint>

#include <sqltypes.h>

#include "ODBC/AppBufferWriter.h"
#include "ODBC/SqlValueSource.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

class PiecewiseValueWriter;

class PieceWriter {
public:
    // totalLength: report the full remaining length of a cut value instead of SQL_NO_TOTAL.
    PieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType, bool totalLength);
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;
    virtual ~PieceWriter();

    // Writes the next piece into the target and answers whether data remains after it. The indicator
    // gets 0 before the length is written, so a shared length and indicator ends with the length.
    virtual bool WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t row) = 0;
    // Prepares a writer that keeps state for a new value.
    virtual void Reset();

    // Back to the value's start. Inline because every bound character value of a rowset starts here.
    void Restart() {
        m_consumed = 0;
        m_moreData = true;
        if (m_needsReset) {
            Reset();
        }
    }
    void SetTarget(Support::SqlCData* target) { m_target = target; }
    int16_t GetCType() const { return m_cType; }
    bool HasMoreData() const { return m_moreData; }

protected:
    // The NULL first piece: the NULL indicator, no more data. A NULL after data was consumed throws
    // "InvalidSrcData". Answers whether the piece was NULL. Inline for the non-NULL piece every value
    // brings.
    bool TakeNullPiece(const Support::SqlData& piece, SQLLEN* indicator) {
        if (!piece.IsNull()) {
            m_target->SetNull(false);
            return false;
        }
        return TakeNull(indicator);
    }

    // TakeNullPiece for a NULL piece.
    bool TakeNull(SQLLEN* indicator);

    // A piece whose buffer holds not even the terminator: nothing is written, and the length the
    // remaining() call gives is reported even where pieces otherwise report SQL_NO_TOTAL, so that the
    // application grows its buffer instead of calling again for the same nothing. Answers whether data
    // remains, false for a NULL value.
    template <class Remaining>
    bool WriteNothingFits(SQLLEN* length, SQLLEN* indicator, Remaining remaining) {
        if (m_consumed == 0 && TakeNullPiece(m_source.GetPiece(0, 0), indicator)) {
            return false;
        }
        m_moreData = true;
        AppBufferWriter::StoreLength(indicator, 0);
        AppBufferWriter::StoreLength(length, remaining());
        return true;
    }

    PiecewiseValueWriter& m_owner;
    SqlValueSource& m_source;
    Support::SqlCData* m_target = nullptr;
    int16_t m_cType;
    bool m_totalLength;
    bool m_moreData = true;
    bool m_needsReset = false;
    uint64_t m_consumed = 0;
};

}  // namespace Orvex::ODBC
