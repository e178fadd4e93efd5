// AutoArrayPtr: sole owner of a heap array together with its length in elements.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>

namespace Orvex::Support {

// Moving hands the array over and leaves the source empty (no array, length 0).
template <class T>
class AutoArrayPtr {
public:
    AutoArrayPtr() noexcept = default;

    // A new value-initialised array of that many elements (none for 0).
    explicit AutoArrayPtr(size_t length)
        : m_array(length == 0 ? nullptr : new T[length]()), m_length(length) {}

    // Takes over an array made with new[].
    AutoArrayPtr(T* array, size_t length) noexcept
        : m_array(array), m_length(array == nullptr ? 0 : length) {}

    AutoArrayPtr(AutoArrayPtr&& other) noexcept
        : m_array(std::move(other.m_array)), m_length(std::exchange(other.m_length, 0)) {}

    AutoArrayPtr& operator=(AutoArrayPtr&& other) noexcept {
        m_array = std::move(other.m_array);
        m_length = std::exchange(other.m_length, 0);
        return *this;
    }

    AutoArrayPtr(const AutoArrayPtr&) = delete;
    AutoArrayPtr& operator=(const AutoArrayPtr&) = delete;

    T* Get() const noexcept { return m_array.get(); }
    size_t GetLength() const noexcept { return m_length; }
    bool IsNull() const noexcept { return m_array == nullptr; }

    T& operator[](size_t index) const {
        assert(index < m_length);
        return m_array[index];
    }

    // Frees the array held so far and takes over this one (made with new[]).
    void Attach(T* array, size_t length) noexcept {
        m_array.reset(array);
        m_length = array == nullptr ? 0 : length;
    }

    // Gives the array up to the caller, who then frees it with delete[].
    T* Detach() noexcept {
        m_length = 0;
        return m_array.release();
    }

    void Clear() noexcept { Attach(nullptr, 0); }

private:
    std::unique_ptr<T[]> m_array;
    size_t m_length = 0;
};

}  // namespace Orvex::Support
