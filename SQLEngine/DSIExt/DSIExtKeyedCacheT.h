// DSIExtKeyedCacheT: a statement context's copies of property values, by key.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex::SQLEngine {

// Holder owns or shares one copy (an AutoPtr or a shared_ptr). A statement reads a handful of keys, so
// the first ones are kept in the cache itself and searched in place: a context is made per statement,
// and a list would be one more allocation for each. Later keys go to a list searched after them.
template <class Holder>
class DSIExtKeyedCacheT {
public:
    using Value = decltype(std::declval<const Holder&>().get());

    // The copy cached for the key, or the one copy(key) makes, cached first.
    template <class Copy>
    Value GetOrAdd(int32_t key, Copy copy) {
        for (uint8_t i = 0; i < m_inlineCount; ++i) {
            if (m_inline[i].first == key) {
                return m_inline[i].second.get();
            }
        }
        for (auto& [cachedKey, value] : m_more) {
            if (cachedKey == key) {
                return value.get();
            }
        }
        if (m_inlineCount < m_inline.size()) {
            m_inline[m_inlineCount] = {key, copy(key)};
            return m_inline[m_inlineCount++].second.get();
        }
        m_more.emplace_back(key, copy(key));
        return m_more.back().second.get();
    }

private:
    std::array<std::pair<int32_t, Holder>, 8> m_inline;
    uint8_t m_inlineCount = 0;
    std::vector<std::pair<int32_t, Holder>> m_more;
};

}  // namespace Orvex::SQLEngine
