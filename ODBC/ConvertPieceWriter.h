// ConvertPieceWriter: data into a binary buffer, or binary data into a C type other than text, converted
// piece by piece.
#pragma once

#include "ODBC/PieceWriter.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex::ODBC {

class ConvertPieceWriter : public PieceWriter {
public:
    ConvertPieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType, bool totalLength);
    ~ConvertPieceWriter() override;

    bool WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t row) override;
    void Reset() override;

private:
    Support::AutoPtr<Support::ISqlToCConverter> m_converter;
    int64_t m_total = 0;
};

}  // namespace Orvex::ODBC
