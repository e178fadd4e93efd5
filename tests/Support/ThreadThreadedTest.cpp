#include "Support/Thread.h"

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/IThreadListener.h"
#include "Support/ProductException.h"
#include "Support/Semaphore.h"

namespace Orvex::Support {
namespace {

// A body that waits until released, then optionally throws; joins in its own destructor so that its
// members outlive the body.
class GatedThread : public Thread {
public:
    explicit GatedThread(IThreadListener* listener = nullptr, bool throwAtEnd = false)
        : Thread(listener), m_throwAtEnd(throwAtEnd) {}
    ~GatedThread() override {
        Stop();
        Join();
    }

    void Release() { m_gate.Post(); }
    void WaitUntilRunning() { m_running.Wait(); }
    std::atomic<int> runs{0};
    std::atomic<int> stops{0};

protected:
    void Run() override {
        ++runs;
        m_running.Post();
        m_gate.Wait();
        if (m_throwAtEnd) {
            throw std::runtime_error("body failed");
        }
    }
    void OnStop() override {
        ++stops;
        m_gate.Post();
    }

private:
    bool m_throwAtEnd;
    Semaphore m_gate;
    Semaphore m_running;
};

class CountingListener : public IThreadListener {
public:
    void OnThreadExit() override { ++exits; }
    std::atomic<int> exits{0};
};

TEST(Thread, StartingTwiceWhileRunningThrowsAndKeepsTheFirstThread) {
    GatedThread thread;
    thread.Start();
    thread.WaitUntilRunning();
    try {
        thread.Start();
        FAIL() << "expected ThreadAlreadyStarted";
    } catch (const ProductException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("ThreadAlreadyStarted"));
    }
    thread.Release();
    thread.Join();
    EXPECT_EQ(thread.runs, 1);
}

TEST(Thread, JoinOnANeverStartedThreadReturnsAtOnce) {
    GatedThread thread;
    thread.Join();
    thread.Join();
    thread.Stop();
    EXPECT_EQ(thread.stops, 0);
}

TEST(Thread, EveryJoinerWaitsForTheBody) {
    GatedThread thread;
    thread.Start();
    thread.WaitUntilRunning();
    std::atomic<int> returned{0};
    std::vector<std::thread> joiners;
    for (int i = 0; i < 3; ++i) {
        joiners.emplace_back([&] {
            thread.Join();
            ++returned;
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(returned, 0);
    thread.Release();
    for (auto& joiner : joiners) {
        joiner.join();
    }
    EXPECT_EQ(returned, 3);
}

TEST(Thread, ThrowingBodyStillEndsAndNotifiesTheListener) {
    CountingListener listener;
    GatedThread thread(&listener, true);
    thread.Start();
    thread.Release();
    thread.Join();
    EXPECT_EQ(listener.exits, 1);
    // The started flag was cleared, so the object may run again.
    thread.Start();
    thread.Release();
    thread.Join();
    EXPECT_EQ(thread.runs, 2);
    EXPECT_EQ(listener.exits, 2);
}

TEST(Thread, StopSignalsTheBodyOnce) {
    GatedThread thread;
    thread.Start();
    thread.WaitUntilRunning();
    thread.Stop();
    thread.Stop();
    thread.Join();
    EXPECT_EQ(thread.stops, 1);
}

TEST(Thread, StartAfterStopWaitsForTheOldBodyInsteadOfDeadlocking) {
    // The old body still needs the thread's lock to finish after Stop has cleared the started flag.
    class LingeringThread : public Thread {
    public:
        ~LingeringThread() override {
            Stop();
            Join();
        }
        std::atomic<int> runs{0};
        Semaphore running;

    protected:
        void Run() override {
            ++runs;
            running.Post();
            m_stop.Wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        void OnStop() override { m_stop.Post(); }

    private:
        Semaphore m_stop;
    };
    LingeringThread thread;
    thread.Start();
    thread.running.Wait();
    thread.Stop();
    thread.Start();
    thread.running.Wait();
    EXPECT_EQ(thread.runs, 2);
}

TEST(Thread, DestructionWaitsForTheBody) {
    std::atomic<bool> finished{false};
    class SlowThread : public Thread {
    public:
        explicit SlowThread(std::atomic<bool>& finished) : m_finished(finished) {}
        ~SlowThread() override { Join(); }

    protected:
        void Run() override {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            m_finished = true;
        }

    private:
        std::atomic<bool>& m_finished;
    };
    {
        SlowThread thread(finished);
        thread.Start();
    }
    EXPECT_TRUE(finished);
}

TEST(Thread, JoiningItselfFailsInsteadOfHanging) {
    class SelfJoin : public Thread {
    public:
        ~SelfJoin() override { Join(); }
        std::promise<bool> threw;

    protected:
        void Run() override {
            try {
                Join();
                threw.set_value(false);
            } catch (const ProductException& e) {
                threw.set_value(e.GetMessageKeyOrText() == orvex_wstring("ThreadWaitFailed"));
            }
        }
    };
    SelfJoin thread;
    auto result = thread.threw.get_future();
    thread.Start();
    EXPECT_TRUE(result.get());
}

TEST(Thread, CurrentThreadIdIsTheKernelsAndDiffersPerThread) {
    uint32_t mine = Thread::GetCurrentThreadId();
    uint32_t other = 0;
    std::thread([&] { other = Thread::GetCurrentThreadId(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(mine, other);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
    CriticalSection section;
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            CriticalSectionLock outer(section);
            CriticalSectionLock inner(section);
            ++counter;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}

}  // namespace
}  // namespace Orvex::Support
