#include "Driver/DataEngine/SOFetchThread.h"

#include "DSI/OperationCanceledException.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kFetchThreadNamespace = "Orvex::SparkODBC";
constexpr const char* kFetchThreadClass = "SOFetchThread";
constexpr int32_t kFetchThreadComponent = 100;
constexpr uint32_t kCancelPollMilliseconds = 50;

std::exception_ptr FetchThreadWaitFailure() {
    return std::make_exception_ptr(Support::ErrorException(Support::DIAG_GENERAL_ERROR, kFetchThreadComponent,
                                                           u"QuarnGenericRSFetchError"));
}

}  // namespace

SOFetchThread::SOFetchThread(SOHiveQueryContext& context, SOHiveClient& client, Support::ILogger* log)
    : m_context(context), m_client(client), m_log(log) {
    m_log->LogFunctionEntrance(kFetchThreadNamespace, kFetchThreadClass, "SOFetchThread");
    m_mayFetch.Post();
}

SOFetchThread::~SOFetchThread() {
    m_log->LogFunctionEntrance(kFetchThreadNamespace, kFetchThreadClass, "~SOFetchThread");
    Stop();
    try {
        Join();
    } catch (...) {
        // ~Thread tries again and detaches what cannot be joined; a destructor must not throw.
    }
}

void SOFetchThread::OnStop() {
    m_stopRequested.store(true, std::memory_order_release);
    // Wakes a thread that waits for permission, so that it sees the request and returns.
    m_mayFetch.Post();
}

void SOFetchThread::Run() {
    for (;;) {
        if (!m_mayFetch.Wait()) {
            m_fetchFailure = FetchThreadWaitFailure();
            m_handedOver.fetch_add(1, std::memory_order_release);
            m_blockReady.Post();
            return;
        }
        if (m_stopRequested.load(std::memory_order_acquire)) {
            return;
        }
        SORowBlock& block = m_blocks[m_producer];
        bool more = false;
        try {
            if (m_context.IsCancelRequested()) {
                block.Reset();
            } else {
                m_client.FetchNext(block, m_context);
                // Checked here, before the has-rows test: a failed fetch may leave has-rows clear, and
                // it must reach the application as an error, never as the end of the data.
                m_client.ThrowOnFetchFailure(block);
            }
            more = block.hasRows;
        } catch (...) {
            m_fetchFailure = std::current_exception();
        }
        if (more) {
            m_producer ^= 1;
        }
        m_handedOver.fetch_add(1, std::memory_order_release);
        m_blockReady.Post();
        if (!more) {
            return;
        }
    }
}

bool SOFetchThread::AwaitBlock() {
    // A fetch may take long on the server: the cancel flag is looked at while the block is awaited, so
    // that SQLCancel ends the wait at once. The thread itself ends once its fetch returns.
    while (!m_blockReady.TimedWait(kCancelPollMilliseconds)) {
        if (m_context.IsCancelRequested()) {
            EndByCancel();
            return false;
        }
    }
    // Pairs with the thread's count before its post: the block and the failure it wrote are seen whole,
    // also by checkers that do not see a wait with a deadline as the hand-over it is.
    m_handedOver.load(std::memory_order_acquire);
    return true;
}

void SOFetchThread::EndByCancel() {
    m_ended = true;
    m_endFailure = std::make_exception_ptr(
        DSI::OperationCanceledException(kFetchThreadComponent, u"QuarnQueryCancelled"));
}

SORowBlock* SOFetchThread::GetNextBlock() {
    if (!m_ended && AwaitBlock()) {
        if (m_fetchFailure) {
            m_ended = true;
            m_endFailure = m_fetchFailure;
        } else {
            SORowBlock& block = m_blocks[m_consumer];
            if (block.hasRows) {
                m_consumer ^= 1;
                // The thread goes on into the block the application has just finished with.
                m_mayFetch.Post();
                return &block;
            }
            m_ended = true;
            // A fetch the cancel stopped is no end of the data: the rows after it were never read.
            if (m_context.IsCancelRequested()) {
                EndByCancel();
            }
        }
    }
    if (m_endFailure) {
        std::rethrow_exception(m_endFailure);
    }
    return nullptr;
}

}  // namespace Orvex::SparkODBC
