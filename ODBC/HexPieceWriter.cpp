#include "ODBC/HexPieceWriter.h"

#include <sqlext.h>

#include <algorithm>
#include <cassert>

#include "ODBC/AppBufferWriter.h"
#include "ODBC/SqlValueSource.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

HexPieceWriter::HexPieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType,
                               bool totalLength)
    : PieceWriter(owner, source, cType, totalLength),
      m_layout(cType == SQL_C_WCHAR
                   ? Support::HexText::GetLayout(Support::orvex_wstring::GetDriverManagerEncoding())
                   : Support::HexText::NARROW) {}

HexPieceWriter::~HexPieceWriter() = default;

SQLLEN HexPieceWriter::RemainingLength() {
    // m_consumed counts digits: an odd count has written the first digit of the byte it stands in.
    const uint64_t bytes = m_source.GetPiece(static_cast<int64_t>(m_consumed / 2), -1).GetLength();
    return static_cast<SQLLEN>((2 * bytes - m_consumed % 2) * m_layout.width);
}

bool HexPieceWriter::WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t) {
    const int64_t room = Support::ConversionFrame::GetRoom(*m_target);
    const int64_t unit = m_layout.width;
    if (room < unit) {
        return WriteNothingFits(length, indicator, [this] { return RemainingLength(); });
    }
    const uint64_t space = static_cast<uint64_t>((room - unit) / unit);
    const uint64_t skipped = m_consumed % 2;
    // Bound columns report the full length anyway, so they read the whole rest in one step.
    Support::SqlData& piece =
        m_source.GetPiece(static_cast<int64_t>(m_consumed / 2),
                          m_totalLength ? -1 : static_cast<int64_t>((skipped + space + 1) / 2));
    if (TakeNullPiece(piece, indicator)) {
        return false;
    }
    // A second digit to come stands in a byte the source still holds.
    assert(piece.GetLength() > 0 || skipped == 0);
    const uint64_t available = 2 * static_cast<uint64_t>(piece.GetLength()) - skipped;
    const uint64_t written = std::min(available, space);
    Support::HexText::Write(static_cast<const uint8_t*>(piece.GetBuffer()), skipped, written, m_layout,
                            m_target->GetBuffer());
    m_consumed += written;
    m_moreData = available > written || m_source.HasDataAvailable();
    AppBufferWriter::StoreLength(indicator, 0);
    if (length != nullptr) {
        if (!m_moreData) {
            AppBufferWriter::StoreLength(length, static_cast<SQLLEN>(written * unit));
        } else if (m_totalLength) {
            AppBufferWriter::StoreLength(length, static_cast<SQLLEN>(available * unit));
        } else {
            AppBufferWriter::StoreLength(length, written == 0 ? RemainingLength() : SQL_NO_TOTAL);
        }
    }
    return m_moreData;
}

}  // namespace Orvex::ODBC
