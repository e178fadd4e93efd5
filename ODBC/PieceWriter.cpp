#include "ODBC/PieceWriter.h"

#include "ODBC/ODBCInternalException.h"
#include "ODBC/PiecewiseValueWriter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

PieceWriter::PieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType, bool totalLength)
    : m_owner(owner), m_source(source), m_cType(cType), m_totalLength(totalLength) {}

PieceWriter::~PieceWriter() = default;

void PieceWriter::Reset() {}

void PieceWriter::Restart() {
    m_consumed = 0;
    m_moreData = true;
    if (m_needsReset) {
        Reset();
    }
}

bool PieceWriter::TakeNullPiece(const Support::SqlData& piece, SQLLEN* indicator) {
    if (!piece.IsNull()) {
        m_target->SetNull(false);
        return false;
    }
    if (m_consumed > 0) {
        throw ODBCInternalException("InvalidSrcData");
    }
    m_target->SetNull(true);
    m_moreData = false;
    m_owner.WriteNull(indicator);
    return true;
}

}  // namespace Orvex::ODBC
