// Operation: one statement or catalog call of a HiveServer2 session: its state, its result rows and,
// when it runs asynchronously, the thread that runs it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestServer/ResultSet.h"

namespace Orvex::TestServer {

class Operation {
public:
    using Work = std::function<std::unique_ptr<ResultSet>()>;

    Operation(hs2::TOperationType::type type, hs2::TProtocolVersion::type protocol, std::string guid,
              std::string secret);
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // Runs the work after delayMs: on a thread of its own when async (the call returns at once),
    // otherwise before returning. A failure becomes ERROR_STATE.
    void Start(Work work, bool async, int64_t delayMs);

    hs2::TOperationHandle Handle() const;
    const std::string& Secret() const { return m_secret; }
    // The protocol version of the session the operation belongs to.
    hs2::TProtocolVersion::type Protocol() const { return m_protocol; }

    struct Status {
        hs2::TOperationState::type state;
        std::string sqlState;
        int errorCode = 0;
        std::string errorMessage;
    };
    Status GetStatus();

    // Stops a running statement at once. False when the operation is already closed.
    bool Cancel();
    // Stops the work and waits for its thread.
    void Close();

    // Throws ServerError when the operation has no rows to give (not finished, failed, cancelled).
    std::vector<ResultColumn> Columns();

    // Fills rowSet; returns whether more rows follow. Throws ServerError.
    bool Fetch(int32_t orientation, int64_t maxRows, const std::vector<HiveType>& wireTypes, bool columnar,
               hs2::TRowSet& rowSet);
    int64_t RowsFetched();
    // Produces up to `rows` (capped) further rows now, while the client handles the last block.
    void ReadAhead(int64_t rows);

private:
    void Run(const Work& work);
    void RequireRows() const;

    const hs2::TOperationType::type m_type;
    const hs2::TProtocolVersion::type m_protocol;
    const std::string m_guid;
    const std::string m_secret;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    hs2::TOperationState::type m_state = hs2::TOperationState::INITIALIZED_STATE;
    std::string m_sqlState;
    int m_errorCode = 0;
    std::string m_errorMessage;
    bool m_hasResultSet = true;
    std::unique_ptr<ResultSet> m_results;
    int64_t m_rowsFetched = 0;
    // Set by Cancel and Close; the statement's SQLite connection watches it, without any lock.
    std::atomic<bool> m_interrupt{false};
    std::thread m_worker;
};

}  // namespace Orvex::TestServer
