// DSIExtKeyedCacheT: a statement context's copies of property values, by key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Orvex::SQLEngine {

// Holder owns one copy (an AutoPtr) or lends one that something else keeps (a plain pointer); a copy is
// never null. A statement reads a handful of keys, so the first kInlineCount are kept in the cache itself
// and searched in place: a context is made per statement, and a list would be one more allocation for
// each. Later keys go to a list searched after them.
template <class Holder, size_t kInlineCount>
class DSIExtKeyedCacheT {
    template <class T>
    static T* View(T* holder) {
        return holder;
    }
    template <class T>
    static T* View(const std::unique_ptr<T>& holder) {
        return holder.get();
    }

public:
    using Value = decltype(View(std::declval<const Holder&>()));

    // The copy cached for the key; null when there is none.
    Value Find(int32_t key) const {
        for (uint8_t i = 0; i < m_inlineCount; ++i) {
            if (m_keys[i] == key) {
                return View(m_holders[i]);
            }
        }
        return m_more.empty() ? nullptr : FindMore(key);
    }

    // Caches the copy of a key not cached yet; answers it.
    Value Add(int32_t key, Holder holder) {
        if (m_inlineCount < kInlineCount) {
            m_keys[m_inlineCount] = key;
            m_holders[m_inlineCount] = std::move(holder);
            return View(m_holders[m_inlineCount++]);
        }
        m_more.emplace_back(key, std::move(holder));
        return View(m_more.back().second);
    }

    // The copy cached for the key, or the one copy(key) makes, cached first.
    template <class Copy>
    Value GetOrAdd(int32_t key, Copy copy) {
        Value cached = Find(key);
        return cached != nullptr ? cached : Add(key, copy(key));
    }

private:
    Value FindMore(int32_t key) const {
        for (const auto& [cachedKey, holder] : m_more) {
            if (cachedKey == key) {
                return View(holder);
            }
        }
        return nullptr;
    }

    // Only the first m_inlineCount entries are set: a context makes this per statement, mostly to read
    // a few of them.
    std::array<int32_t, kInlineCount> m_keys;
    std::array<Holder, kInlineCount> m_holders;
    uint8_t m_inlineCount = 0;
    std::vector<std::pair<int32_t, Holder>> m_more;
};

}  // namespace Orvex::SQLEngine
