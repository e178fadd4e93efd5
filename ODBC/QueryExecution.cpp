#include "ODBC/QueryExecution.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/DiagManager.h"
#include "ODBC/GetStringConverterFactory.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/InputParameterSetIterator.h"
#include "ODBC/NumberTextCheck.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/ODBCParameterSetStatus.h"
#include "ODBC/OutputParameterSetIterator.h"
#include "ODBC/PushedParameterSource.h"
#include "ODBC/Statement.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

namespace {

using Support::DiagState;

constexpr DiagState kQueryExecutionDataConvNotSupported = static_cast<DiagState>(18);  // 07006
constexpr DiagState kStrRightTruncErr = static_cast<DiagState>(30);                    // 22001
constexpr DiagState kNonCharConcat = static_cast<DiagState>(79);                       // HY019
constexpr DiagState kConcatAfterNull = static_cast<DiagState>(80);                     // HY020
constexpr DiagState kQueryExecutionInvalidLength = static_cast<DiagState>(83);         // HY090
constexpr int32_t kDefaultBufferSize = 65532;

bool IsLimitedType(const Support::TypeMetadata& type) {
    return type.IsBinary() || type.IsCharacter() || type.IsWideCharacter();
}

bool IsText(const Support::TypeMetadata& type) {
    return type.IsCharacter() || type.IsWideCharacter();
}

// Where a zero-length piece given without a buffer points: it has no byte to read.
constexpr char16_t kEmptyPiece[1] = {};

// The bytes of a piece of a character or binary C type; -1 when SQL_NTS cannot say. SQL_NTS marks a
// terminated string only for the character types, counted in their own code units; bytes carry no
// terminator to count by.
SQLLEN MeasurePiece(int16_t cType, const void* data, SQLLEN strLenOrInd) {
    if (strLenOrInd != SQL_NTS) {
        return strLenOrInd;
    }
    if (cType == SQL_C_CHAR) {
        return static_cast<SQLLEN>(std::strlen(static_cast<const char*>(data)));
    }
    if (cType == SQL_C_WCHAR) {
        return static_cast<SQLLEN>(std::char_traits<char16_t>::length(static_cast<const char16_t*>(data)) *
                                   sizeof(char16_t));
    }
    return -1;
}

// Whether a converter exists between the application's C type and the parameter's SQL type, in the
// direction asked; SQL_C_DEFAULT always converts.
bool IsConversionSupported(const Support::SqlCTypeMetadata& cType, Support::SqlTypeMetadata& sqlType,
                           bool toSql) {
    if (cType.GetCType() == SQL_C_DEFAULT) {
        return true;
    }
    try {
        Support::AutoPtr<Support::SqlData> value =
            Support::SqlDataFactory::GetInstance().CreateNewSqlData(&sqlType);
        Support::SqlConverterFactory& factory = Support::SqlConverterFactory::GetInstance();
        if (toSql) {
            factory.CreateCToSqlConverter(cType, *value, nullptr);
        } else {
            factory.CreateSqlToCConverter(*value, cType, nullptr);
        }
        return true;
    } catch (const Support::InvalidTypeConversionException&) {
        return false;
    }
}

}  // namespace

QueryExecution::QueryExecution(DSI::IQueryExecutor* executor, Statement& statement)
    : m_executor(executor), m_statement(statement) {
    if (executor == nullptr) {
        throw ODBCInternalException("InvalidExecResults");
    }
    const int32_t bufferSize = DSI::GetDSIDriverCachedProperty(8);
    m_bufferSize = bufferSize > 0 ? bufferSize : kDefaultBufferSize;
    m_executor->ClearCancel();
}

QueryExecution::~QueryExecution() = default;

void QueryExecution::Reset() {
    m_cancelPending.store(false, std::memory_order_relaxed);
    m_current = false;
    m_pushed.clear();
    m_transcoder.reset();
    m_executor->ClearCancel();
}

void QueryExecution::Cancel() {
    // Only flags: the sequence's state belongs to the thread that runs the statement, which drops it
    // at its next call (TakePendingCancel).
    m_cancelPending.store(true, std::memory_order_release);
    m_executor->CancelExecute();
}

void QueryExecution::TakePendingCancel() {
    if (m_cancelPending.exchange(false, std::memory_order_acquire)) {
        m_current = false;
        m_pushed.clear();
        m_transcoder.reset();
    }
}

void QueryExecution::CheckParameterBindings() {
    TakePendingCancel();
    const uint16_t count = m_executor->GetNumParams();
    m_statement.GetCurrentAPD().CheckRecordsSequential(count);
    m_statement.GetIPD().CheckRecordsSequential(count);
}

bool QueryExecution::FindNextDataAtExecParameter() {
    TakePendingCancel();
    const uint16_t count = m_executor->GetNumParams();
    if (count == 0) {
        return false;
    }
    AppDescriptor& apd = m_statement.GetCurrentAPD();
    ImplParamDescriptor& ipd = m_statement.GetIPD();
    const bool restart = !m_current;
    if (m_current && m_transcoder != nullptr && m_dataPut && !m_nullOrDefault) {
        Flush();
    }
    m_transcoder.reset();
    uint64_t row = m_currentRow;
    uint16_t parameter = m_currentParameter;
    if (restart) {
        apd.CaptureBindOffset();
    }
    bool fromStart = restart;
    while (apd.FindNextDataAtExecParameter(fromStart, row, parameter)) {
        fromStart = false;
        if (parameter > count) {
            continue;
        }
        const ImplParamDescriptorRecord* record = ipd.GetRecord(parameter);
        if (record != nullptr && record->GetParameterType() == SQL_PARAM_OUTPUT) {
            continue;
        }
        MakeCurrent(row, parameter);
        return true;
    }
    m_current = false;
    return false;
}

void QueryExecution::MakeCurrent(uint64_t row, uint16_t parameter) {
    m_currentRow = row;
    m_currentParameter = parameter;
    m_current = true;
    m_nullOrDefault = false;
    m_dataPut = false;
    m_bufferPushed = false;

    AppDescriptorRecord* appRecord = m_statement.GetCurrentAPD().GetRecord(parameter);
    ImplParamDescriptorRecord* implRecord = m_statement.GetIPD().GetRecord(parameter);
    if (appRecord == nullptr || implRecord == nullptr) {
        throw ODBCInternalException("DescRecNotFound");
    }
    const Support::SqlTypeMetadata& sqlType = implRecord->GetMetadata();
    const Support::SqlCTypeMetadata& cType = appRecord->GetCData().GetMetadata();
    m_cType = cType.GetCType();
    m_concatAllowed = IsLimitedType(sqlType) && (IsLimitedType(cType) || m_cType == SQL_C_DEFAULT);
    m_targetEncoding = sqlType.GetEncoding();
    if ((m_cType == SQL_C_WCHAR || m_cType == SQL_C_CHAR || m_cType == SQL_C_DEFAULT) && IsText(sqlType)) {
        const Support::EncodingType from = m_cType == SQL_C_WCHAR
                                               ? Support::orvex_wstring::GetDriverManagerEncoding()
                                               : Support::orvex_wstring::GetAnsiEncoding();
        m_transcoder = GetStringConverterFactory().CreateConverter(from, m_targetEncoding, false);
        m_sourceEncoding = from;
    }
    m_carry.clear();
    // Text for a number is the number's to judge once it is read: it has no size of its own.
    m_numberText.clear();
    m_numberMarker = m_transcoder != nullptr && implRecord->IsNumberMarker();
    m_limited = IsLimitedType(sqlType) && !m_numberMarker;
    if (m_limited) {
        // Characters for text, as the column size counts them; bytes for every other value.
        m_remainingCapacity = static_cast<int64_t>(sqlType.GetLength());
    }
    if (m_transcoder != nullptr) {
        SetTranscodeTarget();
    }
    if (SQLULEN* processed = m_statement.GetIPD().GetHeader().rowsProcessedPtr) {
        *processed = row;
    }
}

void QueryExecution::SetTranscodeTarget() {
    // Room for the widest character at least, so that every target takes one more while any is left.
    const int64_t widest = Support::EncodingInfo::GetMaxBytesPerChar(m_targetEncoding);
    const int64_t size = std::max<int64_t>(m_bufferSize, widest);
    if (m_transcodeBuffer.size() < static_cast<size_t>(size)) {
        m_transcodeBuffer.resize(static_cast<size_t>(size));
    }
    m_bufferPushed = false;
    m_bufferedCharacters = 0;
    m_countedBytes = 0;
    const int64_t room =
        m_limited ? std::min<int64_t>(size, std::max<int64_t>(m_remainingCapacity, 0) * widest) : size;
    m_transcoder->SetTarget(m_transcodeBuffer.data(), static_cast<int32_t>(room));
}

SQLPOINTER QueryExecution::GetCurrentParameterValuePtr() {
    TakePendingCancel();
    if (!m_current) {
        throw ODBCInternalException("NoDataAtExecParameter");
    }
    AppDescriptorRecord* record = m_statement.GetCurrentAPD().GetRecord(m_currentParameter);
    if (record == nullptr) {
        throw ODBCInternalException("DescRecNotFound");
    }
    return record->GetCData().GetDataPointer();
}

void QueryExecution::UseCapacity(int64_t units) {
    if (!m_limited) {
        return;
    }
    m_remainingCapacity -= units;
    if (m_remainingCapacity < 0) {
        throw Support::ErrorException(kStrRightTruncErr, Support::ODBC_COMPONENT_ID, "StrRightTruncErr",
                                      static_cast<int64_t>(m_currentRow), m_currentParameter);
    }
}

void QueryExecution::CountBuffered(int32_t bytes) {
    m_bufferedCharacters += Support::EncodingInfo::CountCharacters(m_transcodeBuffer.data() + m_countedBytes,
                                                                   bytes - m_countedBytes, m_targetEncoding);
    m_countedBytes = bytes;
    if (m_limited && m_bufferedCharacters > m_remainingCapacity) {
        throw Support::ErrorException(kStrRightTruncErr, Support::ODBC_COMPONENT_ID, "StrRightTruncErr",
                                      static_cast<int64_t>(m_currentRow), m_currentParameter);
    }
}

void QueryExecution::PushBuffered(int32_t bytes) {
    CountBuffered(bytes);
    UseCapacity(m_bufferedCharacters);
    PushTranscoded(bytes);
}

void QueryExecution::PushTranscoded(int32_t bytes) {
    Support::AutoPtr<PushedParameterSource> source =
        m_statement.GetIPD().CreatePushedParameterSource(m_currentParameter);
    Support::SqlData& value = *source->GetSqlData();
    value.SetLength(static_cast<uint32_t>(bytes));
    if (bytes > 0) {
        std::memcpy(value.GetBuffer(), m_transcodeBuffer.data(),
                    static_cast<size_t>(std::min<uint32_t>(static_cast<uint32_t>(bytes), value.GetLength())));
    }
    m_executor->PushParamData(m_currentRow, source.get());
    m_bufferPushed = true;
    if (m_numberMarker) {
        m_numberText.insert(m_numberText.end(), m_transcodeBuffer.begin(), m_transcodeBuffer.begin() + bytes);
    }
}

void QueryExecution::TranscodeWhole(const uint8_t* bytes, int64_t length) {
    const int64_t tail = Support::EncodingInfo::UnfinishedTailLength(bytes, length, m_sourceEncoding);
    m_carry.assign(bytes + length - tail, bytes + length);
    Transcode(bytes, length - tail);
}

void QueryExecution::Transcode(const uint8_t* bytes, int64_t length) {
    m_transcoder->SetSource(bytes, static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)));
    if (m_bufferPushed) {
        SetTranscodeTarget();
    }
    for (;;) {
        // The text waits in the buffer until it fills, but is measured as it comes: a value past its
        // size is refused at the piece that passes it.
        const int32_t written = m_transcoder->Convert(true);
        if (written < 0) {
            throw ODBCInternalException("InvalidConvResult");
        }
        CountBuffered(written);
        if (!m_transcoder->HasPendingInput()) {
            break;
        }
        PushBuffered(written);
        if (m_limited && m_remainingCapacity == 0) {
            throw Support::ErrorException(kStrRightTruncErr, Support::ODBC_COMPONENT_ID, "StrRightTruncErr",
                                          static_cast<int64_t>(m_currentRow), m_currentParameter);
        }
        SetTranscodeTarget();
    }
}

void QueryExecution::Flush() {
    if (!m_carry.empty()) {
        // An unfinished last character goes to the converter as it is, which judges it.
        const std::vector<uint8_t> rest = std::move(m_carry);
        m_carry.clear();
        Transcode(rest.data(), static_cast<int64_t>(rest.size()));
    }
    if (!m_bufferPushed) {
        const int32_t written = m_transcoder->Convert(true);
        if (written < 0) {
            throw ODBCInternalException("FlushFailed");
        }
        PushBuffered(written);
        if (m_transcoder->HasPendingInput()) {
            throw ODBCInternalException("FlushFailed");
        }
    }
    if (m_numberMarker) {
        NumberTextCheck::Check(m_numberText.data(), m_numberText.size(), m_targetEncoding, m_currentRow,
                               m_currentParameter);
    }
    m_transcoder.reset();
}

void QueryExecution::PutData(SQLPOINTER data, SQLLEN strLenOrInd) {
    TakePendingCancel();
    if (!m_current) {
        throw ODBCInternalException("NoDataAtExecParameter");
    }
    AppDescriptor& apd = m_statement.GetCurrentAPD();
    ImplParamDescriptor& ipd = m_statement.GetIPD();
    Support::CriticalSectionLock apdLock(apd.GetLock());
    Support::CriticalSectionLock ipdLock(ipd.GetLock());
    const auto row = static_cast<int64_t>(m_currentRow);
    const int32_t column = m_currentParameter;
    const bool isNull = strLenOrInd == SQL_NULL_DATA;
    const bool isDefault = strLenOrInd == SQL_DEFAULT_PARAM;
    if (m_dataPut) {
        if (!m_concatAllowed) {
            throw Support::ErrorException(kNonCharConcat, Support::ODBC_COMPONENT_ID,
                                          "SendNonCharBinaryConcatData", row, column);
        }
        if (m_nullOrDefault || isNull || isDefault) {
            throw Support::ErrorException(kConcatAfterNull, Support::ODBC_COMPONENT_ID,
                                          "SendConcatDataForDefaultOrNullParam", row, column);
        }
    }
    AppDescriptorRecord* appRecord = apd.GetRecord(m_currentParameter);
    ImplParamDescriptorRecord* implRecord = ipd.GetRecord(m_currentParameter);
    if (appRecord == nullptr || implRecord == nullptr) {
        throw ODBCInternalException("DescRecNotFound");
    }
    if (!IsConversionSupported(appRecord->GetCData().GetMetadata(), implRecord->GetMetadata(), true)) {
        throw Support::ErrorException(kQueryExecutionDataConvNotSupported, Support::ODBC_COMPONENT_ID,
                                      "DataConvNotSupported", row, column);
    }
    // The pushed value has no way to say "use the default": refused rather than sent as something else.
    if (isDefault) {
        throw Support::ErrorException(kQueryExecutionInvalidLength, Support::ODBC_COMPONENT_ID,
                                      "InvalidStrOrBuffLen", row, column);
    }
    // A negative length other than SQL_NTS and SQL_NULL_DATA, or data promised without a pointer.
    if (!isNull && ((strLenOrInd < 0 && strLenOrInd != SQL_NTS) || (strLenOrInd != 0 && data == nullptr))) {
        throw Support::ErrorException(kQueryExecutionInvalidLength, Support::ODBC_COMPONENT_ID,
                                      "InvalidStrOrBuffLen", row, column);
    }
    const Support::SqlCTypeMetadata& cType = appRecord->GetCData().GetMetadata();
    // No buffer and no length is an empty piece, not NULL; a type of fixed size has no empty value.
    if (!isNull && data == nullptr) {
        if (!IsLimitedType(cType) && m_transcoder == nullptr) {
            throw Support::ErrorException(kQueryExecutionInvalidLength, Support::ODBC_COMPONENT_ID,
                                          "InvalidStrOrBuffLen", row, column);
        }
        data = const_cast<char16_t*>(kEmptyPiece);
    }

    if (m_transcoder != nullptr && !isNull) {
        const SQLLEN length =
            MeasurePiece(m_cType == SQL_C_WCHAR ? SQL_C_WCHAR : SQL_C_CHAR, data, strLenOrInd);
        if (length < 0) {
            throw Support::ErrorException(kQueryExecutionInvalidLength, Support::ODBC_COMPONENT_ID,
                                          "InvalidStrOrBuffLen", row, column);
        }
        const auto* piece = static_cast<const uint8_t*>(data);
        // A character the application split between two pieces is converted once it is whole: each
        // piece is new text to the converter.
        if (!m_carry.empty()) {
            m_carry.insert(m_carry.end(), piece, piece + length);
            const std::vector<uint8_t> joined = std::move(m_carry);
            m_carry.clear();
            TranscodeWhole(joined.data(), static_cast<int64_t>(joined.size()));
        } else {
            TranscodeWhole(piece, length);
        }
        m_pushed.emplace(m_currentRow, m_currentParameter);
    } else {
        Support::SqlCData piece(cType.GetCType());
        piece.GetMetadata() = cType;
        piece.SetDataPointer(data);
        piece.SetNull(isNull);
        if (!isNull) {
            // A value of a fixed-size type is as long as its type, whatever the length says.
            SQLLEN length = static_cast<SQLLEN>(piece.GetBufferCapacity());
            if (IsLimitedType(cType)) {
                length = MeasurePiece(cType.GetCType(), data, strLenOrInd);
                if (length < 0) {
                    throw Support::ErrorException(kQueryExecutionInvalidLength, Support::ODBC_COMPONENT_ID,
                                                  "InvalidStrOrBuffLen", row, column);
                }
            }
            piece.SetLength(length);
        }
        Support::AutoPtr<PushedParameterSource> source = ipd.CreatePushedParameterSource(m_currentParameter);
        Support::SqlData& value = *source->GetSqlData();
        Support::AutoPtr<Support::ICToSqlConverter> converter =
            Support::SqlConverterFactory::GetInstance().CreateCToSqlConverter(piece.GetMetadata(), value,
                                                                              &m_statement.GetDiagManager());
        Support::AutoPtr<Support::ConversionResult> result = converter->Convert(piece, value);
        if (result != nullptr) {
            m_statement.GetDiagManager().HandleConversionResult(*result, static_cast<int16_t>(column), row);
        }
        if (!value.IsNull()) {
            UseCapacity(IsText(implRecord->GetMetadata())
                            ? Support::EncodingInfo::CountCharacters(value.GetBuffer(), value.GetLength(),
                                                                     m_targetEncoding)
                            : static_cast<int64_t>(value.GetLength()));
        }
        m_executor->PushParamData(m_currentRow, source.get());
        m_pushed.emplace(m_currentRow, m_currentParameter);
        m_nullOrDefault = m_nullOrDefault || piece.IsNull();
    }
    m_dataPut = true;
}

SQLRETURN QueryExecution::Execute() {
    TakePendingCancel();
    const uint16_t count = m_executor->GetNumParams();
    AppDescriptor& apd = m_statement.GetCurrentAPD();
    ImplParamDescriptor& ipd = m_statement.GetIPD();
    for (uint16_t i = 1; i <= count; ++i) {
        AppDescriptorRecord* appRecord = apd.GetRecord(i);
        ImplParamDescriptorRecord* implRecord = ipd.GetRecord(i);
        if (appRecord == nullptr || implRecord == nullptr) {
            throw ODBCInternalException("DescRecNotFound");
        }
        const int16_t direction = implRecord->GetParameterType();
        const bool input = direction == SQL_PARAM_INPUT || direction == SQL_PARAM_INPUT_OUTPUT;
        const bool output = direction == SQL_PARAM_OUTPUT || direction == SQL_PARAM_INPUT_OUTPUT;
        const Support::SqlCTypeMetadata& cType = appRecord->GetCData().GetMetadata();
        if ((input && !IsConversionSupported(cType, implRecord->GetMetadata(), true)) ||
            (output && !IsConversionSupported(cType, implRecord->GetMetadata(), false))) {
            throw Support::ErrorException(kQueryExecutionDataConvNotSupported, Support::ODBC_COMPONENT_ID,
                                          "DataConvNotSupported", 0, i);
        }
    }
    const uint64_t setSize = apd.GetHeader().arraySize;
    SQLUSMALLINT* statuses = ipd.GetHeader().arrayStatusPtr;
    SQLULEN* processed = ipd.GetHeader().rowsProcessedPtr;
    if (processed != nullptr) {
        *processed = 0;
    }
    if (statuses != nullptr) {
        std::fill(statuses, statuses + setSize, static_cast<SQLUSMALLINT>(SQL_PARAM_UNUSED));
    }
    apd.CaptureBindOffset();
    DiagManager& diagnostics = m_statement.GetDiagManager();
    ODBCParameterSetStatus status(setSize, ipd);
    InputParameterSetIterator inputs(&diagnostics, m_statement.GetLog(), apd, ipd, count, m_pushed);
    OutputParameterSetIterator outputs(diagnostics, m_statement.GetLog(), apd, ipd, status, count);
    try {
        m_executor->FinalizePushedParamData();
        m_executor->Execute(&diagnostics, &inputs, &outputs, &status);
    } catch (...) {
        if (processed != nullptr) {
            *processed = inputs.CountSetsReached();
        }
        throw;
    }
    if (processed != nullptr) {
        *processed = inputs.CountSetsReached();
    }
    DSI::IResults* results = m_executor->GetResults();
    DSI::IResult* result = results == nullptr ? nullptr : results->GetCurrentResult();
    if (result == nullptr) {
        return SQL_NO_DATA;
    }
    if (result->GetResultType() != DSI::RESULT_TYPE_ROW_COUNT || result->GetRowCount() != 0) {
        return SQL_SUCCESS;
    }
    // An update that changed nothing: ODBC 3 says so, ODBC 2 applications expect success.
    return diagnostics.IsODBC2Behavior() ? SQL_SUCCESS : SQL_NO_DATA;
}

}  // namespace Orvex::ODBC
