// AEInlineBufferT: a growing run of plain values whose first few live inside the object. The engine's
// short-lived working lists (a query block's symbols, the levels of a tree walk) are mostly short, and
// then need no heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Orvex::SQLEngine {

template <class T, std::size_t InlineCount>
class AEInlineBufferT {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "values move by copying and are dropped without a call");

public:
    AEInlineBufferT() = default;
    // The data pointer may point into the object itself.
    AEInlineBufferT(const AEInlineBufferT&) = delete;
    AEInlineBufferT& operator=(const AEInlineBufferT&) = delete;

    std::size_t GetSize() const { return m_size; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }
    T& operator[](std::size_t index) { return m_data[index]; }
    const T& operator[](std::size_t index) const { return m_data[index]; }

    // Values past the old size are unset. Only growing past the room allocates, and if that throws
    // nothing has changed; shrinking never throws.
    void Resize(std::size_t size) {
        if (size > m_capacity) {
            Grow(size);
        }
        m_size = size;
    }
    // Grows by count unset values and answers the first of them.
    T* Extend(std::size_t count) {
        const std::size_t start = m_size;
        Resize(m_size + count);
        return m_data + start;
    }
    void PushBack(const T& value) {
        Resize(m_size + 1);
        m_data[m_size - 1] = value;
    }
    // The last value; the buffer must not be empty.
    T& Back() { return m_data[m_size - 1]; }
    void PopBack() { --m_size; }

private:
    void Grow(std::size_t needed) {
        const std::size_t capacity = std::max(needed, 2 * m_capacity);
        std::unique_ptr<T[]> grown(new T[capacity]);
        std::copy_n(m_data, m_size, grown.get());
        m_heap = std::move(grown);
        m_data = m_heap.get();
        m_capacity = capacity;
    }

    T m_inline[InlineCount];
    T* m_data = m_inline;
    std::size_t m_size = 0;
    std::size_t m_capacity = InlineCount;
    std::unique_ptr<T[]> m_heap;
};

}  // namespace Orvex::SQLEngine
