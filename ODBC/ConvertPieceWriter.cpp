#include "ODBC/ConvertPieceWriter.h"

#include <sqlext.h>

#include "ODBC/AppBufferWriter.h"
#include "ODBC/PiecewiseValueWriter.h"
#include "ODBC/SqlValueSource.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

ConvertPieceWriter::ConvertPieceWriter(PiecewiseValueWriter& owner, SqlValueSource& source, int16_t cType,
                                       bool totalLength)
    : PieceWriter(owner, source, cType, totalLength) {
    m_needsReset = true;
}

ConvertPieceWriter::~ConvertPieceWriter() = default;

void ConvertPieceWriter::Reset() {
    m_total = 0;
}

bool ConvertPieceWriter::WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t row) {
    Support::SqlData& piece =
        m_source.GetPiece(static_cast<int64_t>(m_consumed), Support::ConversionFrame::GetRoom(*m_target));
    if (TakeNullPiece(piece, indicator)) {
        return false;
    }
    m_moreData = m_source.HasDataAvailable();
    m_consumed += piece.GetLength();
    if (m_converter == nullptr) {
        m_converter = Support::SqlConverterFactory::GetInstance().CreateSqlToCConverter(
            piece, m_target->GetMetadata(), &m_owner.GetListener());
    }
    Support::AutoPtr<Support::ConversionResult> result = m_converter->Convert(piece, *m_target);
    if (indicator != nullptr) {
        AppBufferWriter::StoreLength(indicator, 0);
    }
    AppBufferWriter::TerminateText(*m_target);
    if (result != nullptr) {
        m_owner.GetListener().HandleConversionResult(*result, static_cast<int16_t>(m_owner.GetNumber()), row);
    }
    m_total += m_target->GetConvertedLength();
    if (length != nullptr) {
        if (m_moreData) {
            AppBufferWriter::StoreLength(length, SQL_NO_TOTAL);
        } else {
            AppBufferWriter::StoreLength(
                length, static_cast<SQLLEN>(length == indicator ? m_target->GetConvertedLength() : m_total));
        }
    }
    return m_moreData;
}

}  // namespace Orvex::ODBC
