// InstalledInstance: the process-wide instance of a type object that a data source may replace.
#pragma once

#include <atomic>
#include <utility>

#include "Support/AutoPtr.h"

namespace Orvex::Support {

// Read on every description fill without a lock; replaced only while the driver starts or stops,
// when no other thread reads it. Constant-initialised, so it is usable during static start-up, and
// it forgets the instance before deleting it at exit.
template <class T>
class InstalledInstance {
public:
    constexpr InstalledInstance() = default;
    InstalledInstance(const InstalledInstance&) = delete;
    InstalledInstance& operator=(const InstalledInstance&) = delete;
    // The owner is emptied here rather than by its own destructor: the driver's teardown may install
    // null after this static is gone, and must then find nothing left to delete.
    ~InstalledInstance() {
        m_current.store(nullptr, std::memory_order_release);
        m_owner.reset();
    }

    // Null until something is installed.
    T* Get() const { return m_current.load(std::memory_order_acquire); }

    // Takes ownership and deletes the previous instance; null uninstalls.
    void Install(AutoPtr<T> in_instance) {
        m_current.store(in_instance.get(), std::memory_order_release);
        m_owner = std::move(in_instance);
    }

private:
    std::atomic<T*> m_current{nullptr};
    AutoPtr<T> m_owner;
};

}  // namespace Orvex::Support
