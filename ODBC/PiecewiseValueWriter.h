// PiecewiseValueWriter: writes character and binary values into character or binary buffers through
// the piece writer that suits the target's C type.
#pragma once

#include "ODBC/AppBufferWriter.h"
#include "ODBC/PieceWriter.h"

namespace Orvex::Support {
class SqlCData;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class PiecewiseValueWriter : public AppBufferWriter {
public:
    // totalLength: cut values report their full length (bound columns, output parameters) rather than
    // SQL_NO_TOTAL (SQLGetData).
    PiecewiseValueWriter(Support::AutoPtr<SqlValueSource> source, Support::IWarningListener& listener,
                         uint16_t number, bool totalLength);
    ~PiecewiseValueWriter() override;

    // Null is ignored. SQL_C_DEFAULT takes the value's default C type; a new C type makes a new piece
    // writer.
    void SetTarget(Support::SqlCData* target);
    // Inline because every bound character value of a rowset starts here.
    void Restart() {
        GetSource().SetDataAvailable(true);
        if (m_pieceWriter != nullptr) {
            m_pieceWriter->Restart();
        }
    }
    void DropPieceWriter();

    // A bound column: one piece, the value cut to the buffer. Answers whether it was cut; the caller
    // reports that (it is an ordinary outcome of a fetch, not an exception).
    bool WriteRow(SQLLEN* length, SQLLEN* indicator, int64_t row);
    // SQLGetData and output parameters: the next piece; a cut posts 01004 to the listener. Answers
    // whether data remains.
    bool WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t row);

    // Posts the string-truncation warning (01004) for this writer's column or parameter.
    void PostTruncation(int64_t row);

    PieceWriter* GetPieceWriter() { return m_pieceWriter.get(); }
    bool IsTotalLength() const { return m_totalLength; }
    // The C type the target asks for, SQL_C_DEFAULT resolved.
    int16_t ResolveCType(int16_t cType);

private:
    Support::AutoPtr<PieceWriter> MakePieceWriter(int16_t cType);

    Support::AutoPtr<PieceWriter> m_pieceWriter;
    bool m_totalLength;
};

}  // namespace Orvex::ODBC
