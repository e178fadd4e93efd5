#include "ODBC/PiecewiseValueWriter.h"

#include <sqlext.h>

#include <utility>

#include "DSI/DSIDriverSingleton.h"
#include "ODBC/ConvertPieceWriter.h"
#include "ODBC/CopyPieceWriter.h"
#include "ODBC/HexPieceWriter.h"
#include "ODBC/TranscodePieceWriter.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

namespace {

constexpr int64_t kDefaultChunkSize = 65532;

// Driver properties 7 (the count limit) and 9 (the chunk size), cached when the driver was registered.
int64_t DriverSize(int32_t key) {
    const int32_t value = DSI::GetDSIDriverCachedProperty(key);
    return value > 0 ? value : kDefaultChunkSize;
}

const Support::orvex_wstring& TruncationKey() {
    static const Support::orvex_wstring s_key("StrRightTruncWarn");
    return s_key;
}

}  // namespace

PiecewiseValueWriter::PiecewiseValueWriter(Support::AutoPtr<SqlValueSource> source,
                                           Support::IWarningListener& listener, uint16_t number,
                                           bool totalLength)
    : AppBufferWriter(std::move(source), listener, number), m_totalLength(totalLength) {}

PiecewiseValueWriter::~PiecewiseValueWriter() = default;

int16_t PiecewiseValueWriter::ResolveCType(int16_t cType) {
    if (cType != SQL_C_DEFAULT) {
        return cType;
    }
    const Support::TDWType defaultType =
        Support::TypeConversionInfo::GetDefaultCType(GetSource().GetMetadata().GetTDWType());
    return static_cast<int16_t>(Support::TypeConversionInfo::GetTypeCode(defaultType));
}

void PiecewiseValueWriter::SetTarget(Support::SqlCData* target) {
    if (target == nullptr) {
        return;
    }
    const int16_t cType = ResolveCType(target->GetMetadata().GetCType());
    if (m_pieceWriter == nullptr || m_pieceWriter->GetCType() != cType) {
        m_pieceWriter = MakePieceWriter(cType);
    }
    m_pieceWriter->SetTarget(target);
}

Support::AutoPtr<PieceWriter> PiecewiseValueWriter::MakePieceWriter(int16_t cType) {
    const Support::SqlTypeMetadata& metadata = GetSource().GetMetadata();
    SqlValueSource& source = GetSource();
    if (metadata.IsBinary() && (cType == SQL_C_CHAR || cType == SQL_C_WCHAR)) {
        return Support::AutoPtr<PieceWriter>(new HexPieceWriter(*this, source, cType, m_totalLength));
    }
    if (cType == SQL_C_BINARY || metadata.IsBinary()) {
        return Support::AutoPtr<PieceWriter>(new ConvertPieceWriter(*this, source, cType, m_totalLength));
    }
    const Support::EncodingType sourceEncoding = metadata.GetEncoding();
    const Support::EncodingType ansi = Support::orvex_wstring::GetAnsiEncoding();
    const Support::EncodingType driverManager = Support::orvex_wstring::GetDriverManagerEncoding();
    const bool isText = metadata.IsCharacter() || metadata.IsWideCharacter();
    if (isText && cType == SQL_C_CHAR && sourceEncoding == ansi) {
        return Support::AutoPtr<PieceWriter>(new CopyPieceWriter(*this, source, cType, m_totalLength, 1));
    }
    if (isText && cType == SQL_C_WCHAR && sourceEncoding == driverManager) {
        const auto unit = static_cast<uint32_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(driverManager));
        return Support::AutoPtr<PieceWriter>(new CopyPieceWriter(*this, source, cType, m_totalLength, unit));
    }
    return Support::AutoPtr<PieceWriter>(
        new TranscodePieceWriter(*this, source, cType, m_totalLength, sourceEncoding,
                                 cType == SQL_C_CHAR ? ansi : driverManager, DriverSize(9), DriverSize(7)));
}

void PiecewiseValueWriter::DropPieceWriter() {
    m_pieceWriter.reset();
}

bool PiecewiseValueWriter::WriteRow(SQLLEN* length, SQLLEN* indicator, int64_t row) {
    SetRow(row);
    return m_pieceWriter->WritePiece(length, indicator, row);
}

bool PiecewiseValueWriter::WritePiece(SQLLEN* length, SQLLEN* indicator, int64_t row) {
    SetRow(row);
    const bool more = m_pieceWriter->WritePiece(length, indicator, row);
    if (more) {
        PostTruncation(row);
    }
    return more;
}

void PiecewiseValueWriter::PostTruncation(int64_t) {
    // The row is unknown to the application: it is the position inside a rowset or a parameter set.
    GetListener().PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID, TruncationKey(),
                              SQL_ROW_NUMBER_UNKNOWN, GetNumber());
}

}  // namespace Orvex::ODBC
