#include "ODBC/CopyPieceWriter.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>

#include "ODBC/AppBufferWriter.h"
#include "ODBC/SqlValueSource.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

CopyPieceWriter::CopyPieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType,
                                 bool totalLength, uint32_t codeUnitSize)
    : PieceWriter(owner, source, cType, totalLength), m_codeUnitSize(codeUnitSize == 0 ? 1 : codeUnitSize) {}

CopyPieceWriter::~CopyPieceWriter() = default;

SQLLEN CopyPieceWriter::RemainingLength() {
    return static_cast<SQLLEN>(m_source.GetPiece(static_cast<int64_t>(m_consumed), -1).GetLength());
}

bool CopyPieceWriter::WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t) {
    const int64_t room = Support::ConversionFrame::GetRoom(*m_target);
    const int64_t unit = m_codeUnitSize;
    if (room < unit) {
        return WriteNothingFits(length, indicator, [this] { return RemainingLength(); });
    }
    // Whole code units only: a wide piece never ends inside one.
    const int64_t space = (room - unit) / unit * unit;
    // Bound columns report the full length anyway, so they read the whole rest in one step.
    Support::SqlData& piece = m_source.GetPiece(static_cast<int64_t>(m_consumed), m_totalLength ? -1 : space);
    if (TakeNullPiece(piece, indicator)) {
        return false;
    }
    const int64_t delivered = piece.GetLength();
    const int64_t copied = std::min(delivered, space);
    uint8_t* buffer = m_target->GetBuffer();
    if (copied > 0) {
        std::memcpy(buffer, piece.GetBuffer(), static_cast<size_t>(copied));
    }
    // A narrow terminator is one store: a call to memset would cost more than the copy of a short value.
    if (unit == 1) {
        buffer[copied] = 0;
    } else {
        std::memset(buffer + copied, 0, static_cast<size_t>(unit));
    }
    m_consumed += static_cast<uint64_t>(copied);
    m_moreData = delivered > copied || m_source.HasDataAvailable();
    if (indicator != nullptr) {
        AppBufferWriter::StoreLength(indicator, 0);
    }
    if (length != nullptr) {
        if (!m_moreData) {
            AppBufferWriter::StoreLength(length, static_cast<SQLLEN>(copied));
        } else if (m_totalLength) {
            AppBufferWriter::StoreLength(length, static_cast<SQLLEN>(delivered));
        } else {
            AppBufferWriter::StoreLength(length, copied == 0 ? RemainingLength() : SQL_NO_TOTAL);
        }
    }
    return m_moreData;
}

}  // namespace Orvex::ODBC
