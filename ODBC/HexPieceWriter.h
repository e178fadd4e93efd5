// HexPieceWriter: a binary value written into a character buffer as upper-case hexadecimal text, piece
// by piece and digit by digit.
#pragma once

#include "ODBC/PieceWriter.h"
#include "Support/TypedDataWrapper/Conversions/HexText.h"

namespace Orvex::ODBC {

// Each piece is as much of the text as the buffer holds beside its terminator, in whole code units of
// the target's encoding: an application takes a cut piece to be exactly that long, and a buffer with
// room for one digit gets one, the next piece starting with the byte's second.
class HexPieceWriter : public PieceWriter {
public:
    // SQL_C_WCHAR takes the text in the code units of the driver manager's wide encoding.
    HexPieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType, bool totalLength);
    ~HexPieceWriter() override;

    bool WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t row) override;

private:
    // Bytes of the text not yet written.
    SQLLEN RemainingLength();

    Support::HexText::UnitLayout m_layout;
};

}  // namespace Orvex::ODBC
