// CappedSwapAssistant: a swap assistant of the kind the execution tree supplies, keeping at most a given
// number of blocks resident and giving up the lowest-numbered block out of use.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>

#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/IResidentBlockIterator.h"
#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowLayout.h"

namespace Orvex::DSI::Testing {

class CappedSwapAssistant : public ISwapAssistant {
public:
    // 0: no cap, only the budget decides.
    explicit CappedSwapAssistant(uint64_t in_cap) : m_cap(in_cap) {}

    void AddBlock(RowBlock* in_block) override {
        if (!m_blocks.emplace(in_block->m_index, Entry{in_block, true}).second) {
            throw std::logic_error("AddBlock: index already resident");
        }
    }
    bool CanAddBlock(RowLayout* in_layout) override {
        return MemoryManager::GetInstance()->CanReserve(in_layout->m_blockBytes + 48) &&
               (m_cap == 0 || m_blocks.size() < m_cap);
    }
    Support::AutoPtr<ISwapAssistant> Clone() override {
        return Support::AutoPtr<ISwapAssistant>(new CappedSwapAssistant(m_cap));
    }
    uint64_t GetResidentBlockCount() override { return m_blocks.size(); }
    Support::AutoPtr<IResidentBlockIterator> GetResidentBlockIterator() override {
        return Support::AutoPtr<IResidentBlockIterator>(new Iterator(m_blocks));
    }
    RowBlock* GetResidentBlock(uint64_t in_index) override {
        auto found = m_blocks.find(in_index);
        if (found == m_blocks.end()) {
            return nullptr;
        }
        found->second.inUse = true;
        return found->second.block;
    }
    void UnpinAppendBlock(RowBlock* in_block) override { Unpin(in_block); }
    void UnpinBlock(RowBlock* in_block) override { Unpin(in_block); }
    RowBlock* ReleaseBlock(uint64_t in_index) override {
        if (m_blocks.count(in_index) != 0) {
            throw std::logic_error("ReleaseBlock: index is resident");
        }
        for (auto entry = m_blocks.begin(); entry != m_blocks.end(); ++entry) {
            if (!entry->second.inUse) {
                RowBlock* block = entry->second.block;
                m_blocks.erase(entry);
                ++m_releases;
                return block;
            }
        }
        return nullptr;
    }
    void Reset() override { m_blocks.clear(); }

    // Blocks given up so far, so that tests can see swapping happen.
    uint64_t GetReleaseCount() const { return m_releases; }

private:
    struct Entry {
        RowBlock* block;
        bool inUse;
    };

    class Iterator : public IResidentBlockIterator {
    public:
        explicit Iterator(const std::map<uint64_t, Entry>& in_blocks)
            : m_next(in_blocks.begin()), m_end(in_blocks.end()) {}
        bool HasNext() override { return m_next != m_end; }
        RowBlock* Next() override { return (m_next++)->second.block; }

    private:
        std::map<uint64_t, Entry>::const_iterator m_next;
        std::map<uint64_t, Entry>::const_iterator m_end;
    };

    void Unpin(RowBlock* in_block) {
        auto found = in_block != nullptr ? m_blocks.find(in_block->m_index) : m_blocks.end();
        if (found != m_blocks.end() && found->second.block == in_block) {
            found->second.inUse = false;
        }
    }

    std::map<uint64_t, Entry> m_blocks;
    uint64_t m_cap;
    uint64_t m_releases = 0;
};

}  // namespace Orvex::DSI::Testing
