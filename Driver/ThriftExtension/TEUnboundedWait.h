// TEUnboundedWait: marks, while it lives, that the current thread waits inside a library whose wait no
// call deadline can end (the Kerberos library's wait for its KDC), for a thread that watches it: that
// one then waits for the outcome too, rather than report a time-out that did not act.
#pragma once

#include <atomic>

namespace Orvex::ThriftExtension {

class TEUnboundedWait {
public:
    // What a watching thread reads of the waits of the watched one.
    class Watch {
    public:
        // Whether the watched thread is in such a wait now.
        bool Waiting() const { return m_waiting; }
        // Whether it left one by an exception: the failure it goes on to report is that wait's.
        bool Failed() const { return m_failed; }

    private:
        friend class TEUnboundedWait;
        std::atomic<bool> m_waiting{false};
        std::atomic<bool> m_failed{false};
    };

    // While it lives, the current thread's waits report to the watch, which must outlive it.
    class Watching {
    public:
        explicit Watching(Watch& watch);
        ~Watching();
        Watching(const Watching&) = delete;
        Watching& operator=(const Watching&) = delete;

    private:
        Watch* m_outer;
    };

    // A wait of the current thread, reported to its watch (if it has one) until the scope ends.
    TEUnboundedWait();
    ~TEUnboundedWait();
    TEUnboundedWait(const TEUnboundedWait&) = delete;
    TEUnboundedWait& operator=(const TEUnboundedWait&) = delete;

private:
    Watch* m_watch;
    bool m_outerWaiting = false;
    int m_uncaught;
};

}  // namespace Orvex::ThriftExtension
