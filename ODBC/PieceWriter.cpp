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

bool PieceWriter::TakeNull(SQLLEN* indicator) {
    if (m_consumed > 0) {
        throw ODBCInternalException("InvalidSrcData");
    }
    m_target->SetNull(true);
    m_moreData = false;
    m_owner.WriteNull(indicator);
    return true;
}

}  // namespace Orvex::ODBC
