#include "TestServer/Operation.h"

#include <algorithm>
#include <chrono>

#include "TestServer/Database.h"
#include "TestServer/RowSetBuilder.h"
#include "TestServer/ServerError.h"

namespace Orvex::TestServer {

namespace {

using State = hs2::TOperationState;

bool IsActive(State::type state) {
    return state == State::INITIALIZED_STATE || state == State::RUNNING_STATE ||
           state == State::PENDING_STATE;
}

}  // namespace

Operation::Operation(hs2::TOperationType::type type, hs2::TProtocolVersion::type protocol, std::string guid,
                     std::string secret)
    : m_type(type), m_protocol(protocol), m_guid(std::move(guid)), m_secret(std::move(secret)) {}

Operation::~Operation() {
    Close();
}

void Operation::Start(Work work, bool async, int64_t delayMs) {
    auto runAfterDelay = [this, work = std::move(work), delayMs] {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::milliseconds(delayMs),
                               [this] { return !IsActive(m_state); });
            if (!IsActive(m_state)) {
                return;
            }
        }
        Run(work);
    };
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::RUNNING_STATE;
    }
    if (async) {
        m_worker = std::thread(std::move(runAfterDelay));
    } else {
        runAfterDelay();
    }
}

void Operation::Run(const Work& work) {
    std::unique_ptr<ResultSet> results;
    std::string sqlState;
    int errorCode = 0;
    std::string message;
    bool failed = false;
    try {
        Database::InterruptScope interruptible(m_interrupt);
        results = work();
    } catch (const ServerError& error) {
        failed = true;
        sqlState = error.SqlState();
        errorCode = error.ErrorCode();
        message = error.what();
    } catch (const std::exception& error) {
        failed = true;
        sqlState = "HY000";
        message = error.what();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!IsActive(m_state)) {
        return;  // cancelled or closed meanwhile: the rows are dropped
    }
    if (failed) {
        m_state = State::ERROR_STATE;
        m_sqlState = sqlState;
        m_errorCode = errorCode;
        m_errorMessage = message;
    } else {
        m_state = State::FINISHED_STATE;
        m_hasResultSet = results != nullptr;
        m_results = std::move(results);
    }
    m_changed.notify_all();
}

hs2::TOperationHandle Operation::Handle() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    hs2::TOperationHandle handle;
    handle.operationId.guid = m_guid;
    handle.operationId.secret = m_secret;
    handle.operationType = m_type;
    handle.hasResultSet = m_hasResultSet;
    return handle;
}

Operation::Status Operation::GetStatus() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Status{m_state, m_sqlState, m_errorCode, m_errorMessage};
}

bool Operation::Cancel() {
    m_interrupt.store(true);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::CLOSED_STATE) {
        return false;
    }
    if (IsActive(m_state) || m_state == State::FINISHED_STATE) {
        m_state = State::CANCELED_STATE;
        m_results.reset();
    }
    m_changed.notify_all();
    return true;
}

void Operation::Close() {
    m_interrupt.store(true);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::CLOSED_STATE;
        m_changed.notify_all();
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_results.reset();
}

void Operation::RequireRows() const {
    switch (m_state) {
    case State::FINISHED_STATE:
        if (m_results == nullptr) {
            throw ServerError("HY000", 0, "The operation has no result set");
        }
        return;
    case State::ERROR_STATE:
        throw ServerError(m_sqlState, m_errorCode, m_errorMessage);
    case State::CANCELED_STATE:
        throw ServerError("HY008", 0, "The operation was cancelled");
    default:
        throw ServerError("HY010", 0, "The operation has not finished");
    }
}

std::vector<ResultColumn> Operation::Columns() {
    std::lock_guard<std::mutex> lock(m_mutex);
    RequireRows();
    return m_results->Columns();
}

bool Operation::Fetch(int32_t orientation, int64_t maxRows, const std::vector<HiveType>& wireTypes,
                      bool columnar, hs2::TRowSet& rowSet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    RequireRows();
    if (orientation == hs2::TFetchOrientation::FETCH_FIRST) {
        m_results->Rewind();
        m_rowsFetched = 0;
    } else if (orientation != hs2::TFetchOrientation::FETCH_NEXT) {
        throw ServerError("HY106", 0,
                          "The fetch orientation is not supported: only FETCH_NEXT and FETCH_FIRST are");
    }
    rowSet.startRowOffset = m_rowsFetched;
    m_rowsFetched += RowSetBuilder::Fill(*m_results, wireTypes, maxRows, columnar, rowSet);
    return m_results->HasRow();
}

void Operation::ReadAhead(int64_t rows) {
    // A client's block size is not trusted to size the buffer.
    constexpr int64_t kReadAheadLimit = 100000;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::FINISHED_STATE && m_results != nullptr) {
        m_results->ReadAhead(static_cast<size_t>(std::clamp<int64_t>(rows, 0, kReadAheadLimit)));
    }
}

int64_t Operation::RowsFetched() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rowsFetched;
}

}  // namespace Orvex::TestServer
