// QueryExecution: runs a prepared statement's executor and carries the data-at-execution sequence:
// finding the parameters that wait for data, taking their pieces and pushing them to the executor.
#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <sqltypes.h>

#include "Support/AutoPtr.h"
#include "Support/IEncodingConverter.h"

namespace Orvex::DSI {
class IQueryExecutor;
}  // namespace Orvex::DSI

namespace Orvex::ODBC {

class Statement;

class QueryExecution {
public:
    // (parameter set row, parameter number) pairs that received data through SQLPutData.
    using PushedSet = std::set<std::pair<uint64_t, uint16_t>>;

    // Throws ODBCInternalException "InvalidExecResults" without an executor.
    QueryExecution(DSI::IQueryExecutor* executor, Statement& statement);
    QueryExecution(const QueryExecution&) = delete;
    QueryExecution& operator=(const QueryExecution&) = delete;
    ~QueryExecution();

    // Ends any data-at-execution sequence and clears a cancel request.
    void Reset();
    // Abandons the sequence and asks the executor to stop. Safe from another thread: there it only
    // flags the work, and the thread that runs the statement drops the sequence at its next call.
    void Cancel();
    // Records 1 to N of the APD and the IPD must all exist (07002).
    void CheckParameterBindings();
    // Makes the next parameter that waits for data current, flushing the previous one; false when none
    // is left.
    bool FindNextDataAtExecParameter();
    // The current parameter's bound data pointer, the token SQLParamData hands back.
    SQLPOINTER GetCurrentParameterValuePtr();
    // One SQLPutData piece for the current parameter.
    void PutData(SQLPOINTER data, SQLLEN strLenOrInd);
    // Runs the executor over every parameter set; SQL_NO_DATA when an update changed nothing (ODBC 3).
    // Failures are thrown.
    SQLRETURN Execute();

    const PushedSet& GetPushedSet() const { return m_pushed; }

private:
    void TakePendingCancel();
    void MakeCurrent(uint64_t row, uint16_t parameter);
    void Flush();
    // Characters of a text value, bytes of any other; 22001 once the parameter's size is passed.
    void UseCapacity(int64_t units);
    // Counts the characters the transcode buffer holds up to bytes; 22001 once they pass the size.
    void CountBuffered(int32_t bytes);
    // Counts the buffer's first bytes, takes their characters off the size and pushes them.
    void PushBuffered(int32_t bytes);
    // A piece in the application's encoding, an unfinished character at its end kept for the next.
    void TranscodeWhole(const uint8_t* bytes, int64_t length);
    void Transcode(const uint8_t* bytes, int64_t length);
    void PushTranscoded(int32_t bytes);
    void SetTranscodeTarget();

    DSI::IQueryExecutor* m_executor;
    Statement& m_statement;
    PushedSet m_pushed;
    std::atomic<bool> m_cancelPending{false};
    bool m_current = false;
    bool m_nullOrDefault = false;
    bool m_concatAllowed = false;
    bool m_limited = false;
    uint64_t m_currentRow = 0;
    uint16_t m_currentParameter = 0;
    int16_t m_cType = 0;
    int32_t m_bufferSize;
    Support::AutoPtr<Support::IEncodingConverter> m_transcoder;
    std::vector<uint8_t> m_transcodeBuffer;
    int64_t m_remainingCapacity = 0;
    bool m_bufferPushed = false;
    Support::EncodingType m_targetEncoding = Support::ENC_UTF8;
    Support::EncodingType m_sourceEncoding = Support::ENC_UTF8;
    std::vector<uint8_t> m_carry;
    // The characters of the transcode buffer's first m_countedBytes bytes, not yet pushed.
    int64_t m_bufferedCharacters = 0;
    int32_t m_countedBytes = 0;
    // Text for a marker the data engine described as a number, kept whole to be judged as one.
    bool m_numberMarker = false;
    std::vector<uint8_t> m_numberText;
    bool m_dataPut = false;
};

}  // namespace Orvex::ODBC
