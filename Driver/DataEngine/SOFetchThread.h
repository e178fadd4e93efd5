// SOFetchThread: reads the row blocks of one server result on a thread of its own, one block ahead of
// the application: while the application reads one of two blocks, the thread fills the other.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

#include "Driver/Core/SORowBlock.h"
#include "Support/Semaphore.h"
#include "Support/Thread.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SOHiveClient;
class SOHiveQueryContext;

// The blocks go back and forth through two semaphores only: the thread fills a block after one
// may-fetch permit and posts block-ready once for it; the application waits for block-ready once per
// permit it gave (the first one is the constructor's). Neither thread ever touches the block the other
// one holds, and no lock is held during a fetch.
class SOFetchThread : public Support::Thread {
public:
    // All three are borrowed and must outlive the thread. Call Start afterwards.
    SOFetchThread(SOHiveQueryContext& context, SOHiveClient& client, Support::ILogger* log);
    // Stops and joins the thread: a fetch in progress is waited for.
    ~SOFetchThread() override;

    // On the application's thread: the next block with rows, or null at the end of the data. A cancel
    // while the block is awaited, or one that stopped the fetch, throws "QuarnQueryCancelled".
    // A failed fetch is thrown after the blocks before it were handed
    // over, and thrown again by every later call: a failure ends the result, no block is replayed.
    SORowBlock* GetNextBlock();

protected:
    void Run() override;
    void OnStop() override;

private:
    // False when the data ended instead: the statement was cancelled while the block was awaited.
    bool AwaitBlock();
    void EndByCancel();

    SOHiveQueryContext& m_context;
    SOHiveClient& m_client;
    Support::ILogger* m_log;
    SORowBlock m_blocks[2];
    // Written by the application's thread only.
    uint8_t m_consumer = 0;
    // Written by the fetch thread only.
    uint8_t m_producer = 0;
    Support::Semaphore m_mayFetch;
    Support::Semaphore m_blockReady;
    std::atomic<bool> m_stopRequested{false};
    // Blocks handed over so far; counted by the fetch thread before each block-ready post.
    std::atomic<uint64_t> m_handedOver{0};
    // Set by the fetch thread before it posts block-ready for the fetch that failed.
    std::exception_ptr m_fetchFailure;
    // Application side: the data ended, or failed with m_endFailure; nothing more is waited for.
    bool m_ended = false;
    std::exception_ptr m_endFailure;
};

}  // namespace Orvex::SparkODBC
