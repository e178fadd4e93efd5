#include "ODBC/ForwardOnlyResultCursor.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "ODBC/AppBufferWriter.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/DataWarningOrError.h"
#include "ODBC/DiagManager.h"
#include "ODBC/MakeValueWriters.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::ODBC {

namespace {

using Support::DiagState;

constexpr DiagState kForwardOnlyResultCursorDataConvNotSupported = static_cast<DiagState>(18);   // 07006
constexpr DiagState kInvalidColumnNumber = static_cast<DiagState>(19);                           // 07009
constexpr DiagState kForwardOnlyResultCursorInvalidCursorState = static_cast<DiagState>(42);     // 24000
constexpr DiagState kFetchTypeOutOfRange = static_cast<DiagState>(96);                           // HY106
constexpr DiagState kForwardOnlyResultCursorInvalidCursorPosition = static_cast<DiagState>(98);  // HY109

[[noreturn]] void Refuse(DiagState state, const char* key, int64_t row, int32_t column) {
    throw Support::ErrorException(state, Support::ODBC_COMPONENT_ID, key, row, column);
}

bool IsPieceCType(int16_t cType) {
    return cType == SQL_C_BINARY || cType == SQL_C_CHAR || cType == SQL_C_WCHAR || cType == SQL_C_DEFAULT;
}

}  // namespace

ForwardOnlyResultCursor::ForwardOnlyResultCursor(DSI::IResult& result, DiagManager& diagnostics,
                                                 bool useBookmarks, bool orderedRetrieval, uint64_t maxRows)
    : m_result(result),
      m_diagnostics(diagnostics),
      m_useBookmarks(useBookmarks),
      m_orderedRetrieval(orderedRetrieval),
      m_maxRows(maxRows) {
    DSI::IColumns* columns = result.GetSelectColumns();
    m_columnCount = columns == nullptr ? 0 : columns->GetColumnCount();
    m_columns.reserve(m_columnCount);
    for (uint16_t i = 0; i < m_columnCount; ++i) {
        const Support::SqlTypeMetadata& metadata = *columns->GetColumn(i)->GetMetadata();
        m_columns.push_back({metadata.GetSqlType(),
                             metadata.IsBinary() || metadata.IsCharacter() || metadata.IsWideCharacter()});
    }
    m_result.SetCursorType(DSI::CURSOR_TYPE_FORWARD_ONLY);
    m_piecewiseWriters.resize(m_columnCount);
    m_wholeWriters.resize(m_columnCount);
}

ForwardOnlyResultCursor::~ForwardOnlyResultCursor() {
    m_piecewiseWriters.clear();
    m_wholeWriters.clear();
    m_result.CloseCursor();
}

bool ForwardOnlyResultCursor::UsesPieces(uint16_t column, int16_t cType) const {
    return m_columns[column - 1].isCharOrBinary && IsPieceCType(cType);
}

WholeValueWriter& ForwardOnlyResultCursor::TargetWholeWriter(uint16_t column, Support::SqlCData& target) {
    Support::AutoPtr<WholeValueWriter>& writer = m_wholeWriters[column - 1];
    try {
        if (writer == nullptr) {
            Support::AutoPtr<WholeValueWriter> made = MakeResultWholeWriter(m_diagnostics, column, m_result);
            made->SetTarget(&target);
            writer = std::move(made);
        } else {
            writer->SetTarget(&target);
        }
    } catch (const Support::InvalidTypeConversionException&) {
        Refuse(kForwardOnlyResultCursorDataConvNotSupported, "DataConvNotSupported", 0, column);
    }
    return *writer;
}

void ForwardOnlyResultCursor::BuildRetrievalFlags() {
    if (m_bindings.size() != m_columnCount + 1u) {
        m_bindings.assign(m_columnCount + 1u, nullptr);
    }
    if (m_orderedRetrieval) {
        m_retrievable.assign(m_columnCount + 1u, 0);
        m_retrievable[0] = m_useBookmarks && m_highestBound == 0;
        for (uint16_t c = m_highestBound + 1; c <= m_columnCount && c > m_highestBound; ++c) {
            m_retrievable[c] = 1;
        }
        for (uint16_t c = 1; c <= m_columnCount; ++c) {
            m_result.SetDataNeeded(c - 1, m_retrievable[c] != 0 || m_bindings[c] != nullptr);
        }
    } else {
        m_retrievable.assign(m_columnCount + 1u, 1);
        m_retrievable[0] = m_useBookmarks;
    }
}

void ForwardOnlyResultCursor::ApplyBindings(AppDescriptor& ard) {
    m_bindings.assign(m_columnCount + 1u, nullptr);
    m_highestBound = 0;
    for (uint16_t c = 1; c <= m_columnCount; ++c) {
        AppDescriptorRecord* record = ard.GetRecord(c);
        if (record != nullptr && record->GetCData().GetDataPointer() != nullptr) {
            m_bindings[c] = record;
            m_highestBound = c;
        }
        if (!m_orderedRetrieval) {
            m_result.SetDataNeeded(c - 1, true);
        }
    }
    // Forgotten before the writers are retargeted: a failure there must not leave a plan that passes
    // for the descriptor as it now stands.
    m_appliedVersion = 0;
    BuildRetrievalFlags();
    for (uint16_t c = 1; c <= m_columnCount; ++c) {
        if (m_bindings[c] == nullptr) {
            continue;
        }
        Support::SqlCData& target = m_bindings[c]->GetCData();
        Support::AutoPtr<PiecewiseValueWriter>& piecewise = m_piecewiseWriters[c - 1];
        if (UsesPieces(c, target.GetMetadata().GetCType())) {
            // Bound values report their full length; a writer made by SQLGetData does not.
            if (piecewise == nullptr || !piecewise->IsTotalLength()) {
                piecewise = MakeResultPiecewiseWriter(m_diagnostics, c, m_result, true);
            }
            piecewise->SetTarget(&target);
            m_wholeWriters[c - 1].reset();
        } else {
            TargetWholeWriter(c, target);
            piecewise.reset();
        }
    }
    m_appliedVersion = ard.GetBindingsVersion();
}

void ForwardOnlyResultCursor::PlanRowset(int64_t bindOffset, uint64_t bindType) {
    m_rowsetPlan.clear();
    m_rowsetBindOffset = bindOffset;
    for (uint16_t c = 1; c <= m_highestBound; ++c) {
        AppDescriptorRecord* record = m_bindings[c];
        if (record == nullptr) {
            continue;
        }
        BoundColumn bound;
        bound.column = c;
        bound.record = record;
        bound.target = &record->GetCData();
        bound.piecewise = m_piecewiseWriters[c - 1].get();
        bound.whole = m_wholeWriters[c - 1].get();
        bound.indicatorBase = reinterpret_cast<uint8_t*>(record->GetIndicatorPtr());
        bound.lengthBase = reinterpret_cast<uint8_t*>(record->GetOctetLengthPtr());
        record->GetRowStrides(bindType, bound.dataStride, bound.lengthStride);
        bound.plainCopySize = 0;
        bound.source = nullptr;
        if (bound.whole != nullptr && bound.whole->GetPlainCopySize() > 0 &&
            Support::ConversionFrame::GetRoom(*bound.target) >= bound.whole->GetPlainCopySize()) {
            bound.plainCopySize = bound.whole->GetPlainCopySize();
            bound.source = &bound.whole->GetSource();
        }
        m_rowsetPlan.push_back(bound);
    }
}

bool ForwardOnlyResultCursor::CopyPlainValue(const BoundColumn& bound, SQLLEN* length) {
    Support::SqlData& value = bound.source->GetPiece(0, -1);
    const uint32_t size = bound.plainCopySize;
    if (value.IsNull() || value.GetLength() < size) {
        return false;
    }
    Support::SqlCData& target = *bound.target;
    target.SetNull(false);
    // Sizes the compiler knows become single moves; bind offsets may leave the buffer unaligned.
    uint8_t* buffer = target.GetBuffer();
    const void* bytes = value.GetBuffer();
    switch (size) {
    case 8:
        std::memcpy(buffer, bytes, 8);
        break;
    case 4:
        std::memcpy(buffer, bytes, 4);
        break;
    default:
        std::memcpy(buffer, bytes, size);
        break;
    }
    target.SetConvertedLength(size);
    AppBufferWriter::StoreLength(length, static_cast<SQLLEN>(size));
    return true;
}

SQLUSMALLINT ForwardOnlyResultCursor::FillRow(SQLULEN rowIndex) {
    const int64_t row = static_cast<int64_t>(rowIndex) + 1;
    const int64_t index = static_cast<int64_t>(rowIndex);
    SQLUSMALLINT status = SQL_ROW_SUCCESS;
    for (const BoundColumn& bound : m_rowsetPlan) {
        const uint16_t c = bound.column;
        const int64_t lengthOffset = m_rowsetBindOffset + bound.lengthStride * index;
        bound.record->SetLengthOffset(lengthOffset);
        bound.target->SetOffset(m_rowsetBindOffset + bound.dataStride * index);
        SQLLEN* length = bound.lengthBase == nullptr
                             ? nullptr
                             : reinterpret_cast<SQLLEN*>(bound.lengthBase + lengthOffset);
        SQLLEN* indicator = bound.indicatorBase == nullptr
                                ? nullptr
                                : reinterpret_cast<SQLLEN*>(bound.indicatorBase + lengthOffset);
        try {
            bool warned;
            if (bound.plainCopySize > 0 && CopyPlainValue(bound, length)) {
                continue;
            }
            if (PiecewiseValueWriter* piecewise = bound.piecewise) {
                piecewise->Restart();
                warned = piecewise->WriteRow(length, indicator, row);
                if (warned) {
                    piecewise->PostTruncation(row);
                }
            } else {
                warned = bound.whole->Write(length, indicator, row);
            }
            if (warned && status != SQL_ROW_ERROR) {
                status = SQL_ROW_SUCCESS_WITH_INFO;
            }
        } catch (DataWarningOrError& e) {
            e.SetRowNumberIfUnknown(row);
            e.SetColumnNumberIfUnknown(c);
            m_diagnostics.PostDataWarningOrError(e);
            status = e.IsError() ? SQL_ROW_ERROR
                                 : (status == SQL_ROW_ERROR ? SQL_ROW_ERROR : SQL_ROW_SUCCESS_WITH_INFO);
        } catch (Support::ErrorException& e) {
            e.SetRowNumberIfUnknown(row);
            e.SetColumnNumberIfUnknown(c);
            m_diagnostics.PostError(e);
            status = SQL_ROW_ERROR;
        }
    }
    return status;
}

SQLRETURN ForwardOnlyResultCursor::FetchScroll(SQLSMALLINT orientation, SQLLEN, SQLULEN rowsetSize,
                                               AppDescriptor& ard, SQLUSMALLINT* rowStatus,
                                               SQLULEN* rowsFetched) {
    if (orientation != SQL_FETCH_NEXT) {
        Refuse(kFetchTypeOutOfRange, "FetchTypeNotSupported", -1, -1);
    }
    if (m_position == POSITION_AFTER_END) {
        if (rowsFetched != nullptr) {
            *rowsFetched = 0;
        }
        return SQL_NO_DATA;
    }
    // Not the flag: another statement's cursor may have cleared it after planning from the same
    // descriptor, and a new cursor, or a different ARD, must apply the bindings whatever it says.
    if (ard.GetBindingsVersion() != m_appliedVersion) {
        ApplyBindings(ard);
    } else if (rowsetSize == 1 && m_retrievable.empty()) {
        // A rowset above one row emptied the flags; a single row may be read with SQLGetData again.
        BuildRetrievalFlags();
    }
    if (rowsetSize != m_lastRowsetSize) {
        m_result.SetFetchRowsetSize(rowsetSize);
    }
    ard.CaptureBindOffset();
    PlanRowset(ard.GetBindOffset(), ard.GetHeader().bindType);

    SQLULEN errorRows = 0;
    SQLULEN missingRows = 0;
    bool warnings = false;
    for (SQLULEN j = 0; j < rowsetSize; ++j) {
        // The rows past the limit are never read: the result ends there whatever road it came by.
        const bool isPastLimit = m_maxRows != 0 && m_rowsMoved >= m_maxRows;
        if (isPastLimit || !m_result.Move(DSI::FETCH_NEXT, 0)) {
            m_position = POSITION_AFTER_END;
            if (j == 0) {
                if (rowsFetched != nullptr) {
                    *rowsFetched = 0;
                }
                return SQL_NO_DATA;
            }
            if (rowStatus != nullptr) {
                for (SQLULEN k = j; k < rowsetSize; ++k) {
                    rowStatus[k] = SQL_ROW_NOROW;
                }
            }
            missingRows = rowsetSize - j;
            break;
        }
        ++m_rowsMoved;
        const SQLUSMALLINT status = FillRow(j);
        if (status == SQL_ROW_ERROR) {
            ++errorRows;
        } else if (status == SQL_ROW_SUCCESS_WITH_INFO) {
            warnings = true;
        }
        if (rowStatus != nullptr) {
            rowStatus[j] = status;
        }
    }
    m_lastColumnRead = 0;
    m_multipart = false;
    if (rowsetSize != 1) {
        m_retrievable.clear();
    }
    if (rowsFetched != nullptr) {
        *rowsFetched = rowsetSize - missingRows;
    }
    if (m_position == POSITION_BEFORE_FIRST) {
        m_rowNumber = 1;
        m_position = POSITION_ON_ROWSET;
    } else {
        m_rowNumber += static_cast<int64_t>(m_lastRowsetSize);
    }
    if (missingRows > 0) {
        m_position = POSITION_AFTER_END;
    }
    m_lastRowsetSize = rowsetSize;
    if (errorRows > 0 && errorRows + missingRows == rowsetSize) {
        return SQL_ERROR;
    }
    return errorRows > 0 || warnings ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

int64_t ForwardOnlyResultCursor::GetRowNumber() {
    if (m_position != POSITION_ON_ROWSET) {
        Refuse(kForwardOnlyResultCursorInvalidCursorState, "InvalidCursorPos", -1, -1);
    }
    return m_rowNumber;
}

void ForwardOnlyResultCursor::CheckGetDataColumn(uint16_t column) {
    if (m_lastRowsetSize > 1) {
        Refuse(kForwardOnlyResultCursorInvalidCursorPosition, "InvalidCursorPos", 0, column);
    }
    if (column > m_columnCount) {
        Refuse(kInvalidColumnNumber, "InvalidColNumInResultSet", 0, column);
    }
    if (column == 0) {
        if (m_useBookmarks) {
            throw ODBCInternalException("BookmarkColumnNotSupported");
        }
        Refuse(kInvalidColumnNumber, "BookmarkColumnNotSupported", -1, -1);
    }
    if (column >= m_retrievable.size() || m_retrievable[column] == 0) {
        Refuse(kInvalidColumnNumber, "InvalidColNumInResultSet", 0, column);
    }
    if (m_orderedRetrieval && column < m_lastColumnRead) {
        m_noMoreData = false;
        Refuse(kInvalidColumnNumber, "NotAllowedToGetSpecifiedColumn", 0, column);
    }
    if (m_position != POSITION_ON_ROWSET) {
        Refuse(kForwardOnlyResultCursorInvalidCursorState, "InvalidCursorPos", -1, -1);
    }
}

void ForwardOnlyResultCursor::GetData(uint16_t column, Support::SqlCData& target, SQLLEN* lengthOrIndicator) {
    CheckGetDataColumn(column);
    const int16_t cType = target.GetMetadata().GetCType();
    Support::AutoPtr<PiecewiseValueWriter>& piecewise = m_piecewiseWriters[column - 1];
    if (m_bindings.size() > column && m_bindings[column] != nullptr) {
        // The bound column's writer is pointed at this buffer: the next fetch points it back.
        m_appliedVersion = 0;
    }
    if (m_multipart && column == m_lastColumnRead) {
        PieceWriter* pieces = piecewise == nullptr ? nullptr : piecewise->GetPieceWriter();
        if (pieces == nullptr || !pieces->HasMoreData()) {
            if (m_noMoreData) {
                throw NoDataException("NoMoreDataToFetch");
            }
            Refuse(kInvalidColumnNumber, "NotAllowedToGetSpecifiedColumn", 0, column);
        }
        if (piecewise->ResolveCType(cType) != pieces->GetCType()) {
            Refuse(Support::DIAG_GENERAL_ERROR, "ChangeTypesInMultipartSQLGetDataNotSupported", 0, column);
        }
        piecewise->SetTarget(&target);
        piecewise->WritePiece(lengthOrIndicator, lengthOrIndicator, 1);
        return;
    }
    // Only a variable-length buffer can be probed: fixed-size C types ignore the buffer length.
    const bool pieces = UsesPieces(column, cType);
    const bool probe = pieces && target.GetMetadata().GetOctetLength() == 0 && piecewise == nullptr;
    if (pieces) {
        try {
            if (piecewise == nullptr) {
                piecewise = MakeResultPiecewiseWriter(m_diagnostics, column, m_result, false);
            } else {
                piecewise->Restart();
            }
            piecewise->SetTarget(&target);
            piecewise->WritePiece(lengthOrIndicator, lengthOrIndicator, 1);
        } catch (...) {
            piecewise.reset();
            throw;
        }
    } else {
        TargetWholeWriter(column, target).Write(lengthOrIndicator, lengthOrIndicator, 1);
    }
    if (probe) {
        // A probe leaves the value unread; the length the writer counted (SQL_NO_TOTAL where it could
        // not) is the answer the application probed for.
        piecewise.reset();
        return;
    }
    m_lastColumnRead = column;
    m_noMoreData = true;
    m_multipart = true;
}

}  // namespace Orvex::ODBC
