// AENodeListT: the node template for an ordered list of children, each held by a counted reference
// and parented by the list.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

template <class Base, class Item>
class AENodeListT : public Base {
public:
    AENodeListT() = default;

    // Every element is cloned: an element that occurs twice yields two separate copies.
    AENodeListT(const AENodeListT& other) : Base(other) {
        Reserve(other.m_count);
        for (uint64_t i = 0; i < other.m_count; ++i) {
            Support::SharedPtr<Item> copy = AECloneOperand<Support::SharedPtr<Item>>(other.ItemAt(i));
            copy->SetParent(this);
            Append(std::move(copy));
        }
    }

    ~AENodeListT() override {
        const uint64_t inlineCount = m_count < kInlineItems ? m_count : kInlineItems;
        for (uint64_t i = 0; i < inlineCount; ++i) {
            AEReleaseOperand(m_inline[i]);
        }
        for (uint64_t i = kInlineItems; i < m_count; ++i) {
            AEReleaseOperand(m_overflow[i - kInlineItems]);
        }
    }

    uint64_t GetNumChildren() const override { return m_count; }
    const AENode* GetChild(uint64_t index) const override { return ItemAt(index); }
    AENode* GetChild(uint64_t index) override { return ItemAt(index); }

    // Returns the new element's index; a null element throws "InvalidArgument" and changes nothing.
    uint64_t AddNode(Support::SharedPtr<Item> item) {
        if (!item) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        item->SetParent(this);
        Append(std::move(item));
        return m_count - 1;
    }

    // Room for that many elements in all: a builder that knows the count then adds them without the
    // list regrowing (an allocation and a move of every element each time).
    void Reserve(uint64_t count) {
        if (count > kInlineItems + m_overflowCapacity) {
            GrowOverflow(count - kInlineItems);
        }
    }

    // Stores the element at the index and hands back the one that was there (its parent unchanged).
    Support::SharedPtr<Item> ReplaceNode(uint64_t index, Support::SharedPtr<Item> item) {
        if (!item || index >= m_count) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        item->SetParent(this);
        std::swap(Slot(index), item);
        return item;
    }

private:
    static constexpr const char* kTemplateUnit = "sqlengine\\aetree\\AENodeListT";
    // Most lists are short (a VALUES row, the arguments of a call, a select list), and then the list
    // needs no allocation of its own. The elements past these sit in one array behind a single
    // pointer, as a vector would make the node larger, and every operand of a comparison is a list.
    static constexpr uint32_t kInlineItems = 3;

    void Append(Support::SharedPtr<Item> item) {
        if (m_count < kInlineItems) {
            m_inline[m_count] = std::move(item);
        } else {
            const uint32_t index = m_count - kInlineItems;
            if (index == m_overflowCapacity) {
                GrowOverflow(index == 0 ? kInlineItems : 2 * index);
            }
            m_overflow[index] = std::move(item);
        }
        ++m_count;
    }

    void GrowOverflow(uint64_t capacity) {
        std::unique_ptr<Support::SharedPtr<Item>[]> grown(new Support::SharedPtr<Item>[capacity]);
        for (uint32_t i = kInlineItems; i < m_count; ++i) {
            grown[i - kInlineItems] = std::move(m_overflow[i - kInlineItems]);
        }
        m_overflow = std::move(grown);
        m_overflowCapacity = static_cast<uint32_t>(capacity);
    }

    Support::SharedPtr<Item>& Slot(uint64_t index) {
        return index < kInlineItems ? m_inline[index] : m_overflow[index - kInlineItems];
    }

    Item* ItemAt(uint64_t index) const {
        if (index >= m_count) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        return index < kInlineItems ? m_inline[index].Get() : m_overflow[index - kInlineItems].Get();
    }

    // The first elements in place, the others after them; no element can be removed, so the count
    // only grows.
    Support::SharedPtr<Item> m_inline[kInlineItems];
    std::unique_ptr<Support::SharedPtr<Item>[]> m_overflow;
    uint32_t m_count = 0;
    uint32_t m_overflowCapacity = 0;
};

}  // namespace Orvex::SQLEngine
