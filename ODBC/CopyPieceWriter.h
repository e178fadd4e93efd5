// CopyPieceWriter: character data already in the target's encoding, copied piece by piece.
#pragma once

#include "ODBC/PieceWriter.h"

namespace Orvex::ODBC {

class CopyPieceWriter : public PieceWriter {
public:
    // codeUnitSize: bytes of one code unit of the target's encoding; pieces end on whole code units and
    // the terminator is one code unit wide.
    CopyPieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType, bool totalLength,
                    uint32_t codeUnitSize);
    ~CopyPieceWriter() override;

    bool WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t row) override;

private:
    // Bytes of the value not yet copied.
    SQLLEN RemainingLength();

    uint32_t m_codeUnitSize;
};

}  // namespace Orvex::ODBC
